#include "toolkit/Image.h"

#include "accessible/Accessibility.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// About one frame of a 60 Hz screen; what is drawn last, when drawing stops, shows within three.
constexpr int RepaintPeriodMs = 16;
constexpr int LateRepaintMs = 2 * RepaintPeriodMs;
constexpr int MaxChangedRects = 256;

// A widget's areas to repaint, collected. Drawing may come far faster than the screen shows it: the
// changed areas are repainted together at most once a frame, still only those areas. The repaint is
// asked for by the drawing that finds a frame gone since the last one, so that it is done in the same
// pass of the event loop; a timer's own event would wake the window once more for it, which on Windows
// costs a round of messages per frame. The timer only shows what is drawn last, when drawing stops:
// each repaint stops it, so that while drawing goes on it never fires.
class RepaintBatch : public QObject {
public:
    explicit RepaintBatch(QWidget* widget) : widget_(widget)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(LateRepaintMs);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (sinceRepaint_.hasExpired(RepaintPeriodMs))
                RepaintNow();
            else if (!changed_.isEmpty())
                timer_.start();
        });
    }

    void Add(const QRect& area)
    {
        changed_ += area;
        // When the event loop is starved, one rectangle serves better than thousands of dots.
        if (changed_.rectCount() > MaxChangedRects)
            changed_ = changed_.boundingRect();
        if (!sinceRepaint_.isValid() || sinceRepaint_.hasExpired(RepaintPeriodMs))
            RepaintNow();
        else if (!timer_.isActive())
            timer_.start();
    }

    // The window the widget is shown in: when it is about to be painted (another control changed),
    // the changes go with that paint rather than asking for one of their own a moment later. A paint
    // costs more than its area: in the browser every paint sends the whole window to the page.
    void JoinPaintsOf(QWidget* window)
    {
        if (window == window_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == window_)
            RepaintNow();
        return QObject::eventFilter(watched, event);
    }

private:
    void RepaintNow()
    {
        if (changed_.isEmpty())
            return;
        widget_->update(changed_);
        changed_ = QRegion();
        sinceRepaint_.start();
        timer_.stop();
    }

    QWidget* widget_;
    QRegion changed_;
    QPointer<QWidget> window_;
    QElapsedTimer sinceRepaint_;
    QTimer timer_;
};

QSize DeviceSize(const QSize& size, qreal ratio)
{
    return QSize(std::max(1, int(std::ceil(size.width() * ratio))), std::max(1, int(std::ceil(size.height() * ratio))));
}

// A white picture of a widget's size at a screen's resolution.
QImage WhitePicture(const QSize& size, qreal ratio)
{
    QImage picture(DeviceSize(size, ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    return picture;
}

// An image's widget: the picture that its canvas draws on, shown at the screen's own resolution.
class ImageWidget : public QWidget, public WidgetWithOwnAccessible {
public:
    QAccessibleInterface* CreateAccessible() override { return new QAccessibleWidget(this, QAccessible::Graphic); }

    const QImage& Picture() const { return picture_; }

    // The picture to draw on; each change is then told (PictureChanged) and repainted with others.
    QImage& PictureToDrawOn() { return picture_; }
    void PictureChanged(const QRect& area) { repaints_.Add(area); }

    // The picture all white, at the screen's resolution. The image showed its parent's colour until
    // now: all of it turns white at once, not only the places drawn on (a desktop may repaint the
    // window whole soon after; the browser does not). Qt joins this with the first drawing's repaint.
    void StartWhite()
    {
        screenRatio_ = devicePixelRatioF();
        picture_ = WhitePicture(size(), screenRatio_);
        update();
    }

    // On a screen of another scale the picture keeps what it shows, and what is drawn from then on is
    // drawn at the new resolution. The screen's ratio is the one of the last paint: asking Qt at every
    // dot of the noise would cost more than the dot, and a change of screen or scale always repaints.
    void FollowTheScreen()
    {
        if (picture_.devicePixelRatio() == screenRatio_)
            return;
        QImage rescaled = WhitePicture(size(), screenRatio_);
        {
            QPainter painter(&rescaled);
            painter.drawImage(QPointF(0, 0), picture_);
        }
        picture_ = rescaled;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            repaints_.JoinPaintsOf(window());
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        screenRatio_ = devicePixelRatioF();
        if (picture_.isNull())
            return;
        // Qt clips to the area to repaint; a picture at the screen's resolution is copied, not resampled.
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), picture_);
    }

private:
    QImage picture_;
    qreal screenRatio_ = devicePixelRatioF();
    RepaintBatch repaints_{this};
};

} // namespace

// Draws into the picture and repaints only the part that changed. The picture has the screen's own
// resolution, so that text is as sharp as a label's and a dot is one solid block of device pixels.
class TImage::PictureCanvas : public TCanvas {
public:
    explicit PictureCanvas(ImageWidget* widget) : widget_(widget) { widget_->StartWhite(); }

    void SetPixel(int x, int y, TColor color) override
    {
        widget_->FollowTheScreen();
        QImage& picture = widget_->PictureToDrawOn();
        const QRect dot = DeviceRect(QRect(x, y, 1, 1)) & picture.rect();
        if (dot.isEmpty())
            return;
        const QRgb rgb = ResolveColor(color).rgb();
        for (int row = dot.top(); row <= dot.bottom(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
            std::fill(line + dot.left(), line + dot.right() + 1, rgb);
        }
        widget_->PictureChanged(QRect(x, y, 1, 1));
    }

protected:
    void Paint(const QRect& area, const std::function<void(QPainter&)>& draw) override
    {
        widget_->FollowTheScreen();
        {
            QPainter painter(&widget_->PictureToDrawOn());
            draw(painter);
        }
        widget_->PictureChanged(area);
    }

    // Prepared text goes in pixel for pixel, at the device pixel where the layout pixel starts. It was
    // prepared at the picture's resolution, which follows the screen at the next dot or drawing.
    void PaintPicture(const QRect& area, const QImage& cell) override
    {
        const qreal ratio = widget_->Picture().devicePixelRatio();
        {
            QPainter painter(&widget_->PictureToDrawOn());
            painter.drawImage(QPointF(DeviceRect(area).topLeft()) / ratio, cell);
        }
        widget_->PictureChanged(area);
    }

    qreal DevicePixelRatio() const override { return widget_->Picture().devicePixelRatio(); }

private:
    // The device pixels whose centres lie in a rectangle of layout pixels, as Qt fills it.
    QRect DeviceRect(const QRect& area) const
    {
        const qreal ratio = widget_->Picture().devicePixelRatio();
        const auto first = [ratio](int at) { return int(std::ceil(at * ratio - 0.5)); };
        return QRect(QPoint(first(area.left()), first(area.top())),
                     QPoint(first(area.right() + 1) - 1, first(area.bottom() + 1) - 1));
    }

    ImageWidget* widget_;
};

TImage::TImage(TComponent* AOwner) : TControl(AOwner, new ImageWidget, FollowsParentColor)
{
    RaiseClickFrom(Widget());
}

TImage::~TImage() = default;

TCanvas* TImage::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<PictureCanvas>(static_cast<ImageWidget*>(Widget()));
    return canvas_.get();
}

const QImage& TImage::Picture() const
{
    return static_cast<ImageWidget*>(Widget())->Picture();
}
