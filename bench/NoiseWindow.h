// The window of the pixel-noise floors: a bare Qt window that does only the noise job, a random dot
// of a random colour in a 136 x 97 picture at every tick, repainted at most once per 16 ms frame.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

class NoiseWindow : public QWidget {
public:
    NoiseWindow()
    {
        setWindowTitle("floor_qt_noise");
        setFixedSize(picture_.size());
        picture_.fill(Qt::white);
        sinceRepaint_.start();
    }

    void Tick()
    {
        const QRgb colour = qRgb(random_.bounded(255), random_.bounded(255), random_.bounded(255));
        picture_.setPixel(random_.bounded(picture_.width()), random_.bounded(picture_.height()), colour);
        if (sinceRepaint_.elapsed() >= 16) {
            update();
            sinceRepaint_.restart();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_{136, 97, QImage::Format_RGB32};
    QRandomGenerator random_{1};
    QElapsedTimer sinceRepaint_;
};
