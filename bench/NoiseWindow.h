// The window of the pixel-noise floors: a bare Qt window that does only the noise job, a random dot
// of a random colour in a 136 x 97 picture at every tick, repainted at most once per 16 ms frame.
// The window is the picture alone, or the program's window (its client area, the picture where the
// program has it): the browser's Qt puts a window's whole backing store on its canvas at every frame
// that repaints any of it, so there a window's size costs at every repaint, whatever is repainted.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

class NoiseWindow : public QWidget {
public:
    enum class Size { Picture, ProgramsWindow };

    explicit NoiseWindow(Size size = Size::Picture)
    {
        setWindowTitle("floor_qt_noise");
        if (size == Size::ProgramsWindow) {
            setFixedSize(792, 566);
            pictureAt_ = {190, 336};
        } else {
            setFixedSize(picture_.size());
        }
        picture_.fill(Qt::white);
        sinceRepaint_.start();
    }

    void Tick()
    {
        const QRgb colour = qRgb(random_.bounded(255), random_.bounded(255), random_.bounded(255));
        picture_.setPixel(random_.bounded(picture_.width()), random_.bounded(picture_.height()), colour);
        if (sinceRepaint_.elapsed() >= 16) {
            update(QRect(pictureAt_, picture_.size()));
            sinceRepaint_.restart();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(pictureAt_, picture_); }

private:
    QImage picture_{136, 97, QImage::Format_RGB32};
    QPoint pictureAt_;
    QRandomGenerator random_{1};
    QElapsedTimer sinceRepaint_;
};
