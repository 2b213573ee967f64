#include "toolkit/Image.h"

#include "Accessibility.h"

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

class ImageWidget : public QWidget, public WidgetWithOwnAccessible {
public:
    QAccessibleInterface* CreateAccessible() override { return new QAccessibleWidget(this, QAccessible::Graphic); }

    ImageWidget()
    {
        repaintTimer_.setSingleShot(true);
        repaintTimer_.setInterval(LateRepaintMs);
        QObject::connect(&repaintTimer_, &QTimer::timeout, this, [this] {
            if (sinceRepaint_.hasExpired(RepaintPeriodMs))
                RepaintChanged();
            else if (!changed_.isEmpty())
                repaintTimer_.start();
        });
    }

    QImage picture;
    // The screen's device pixels per layout pixel, as of the last paint: asking Qt at every dot of the
    // noise would cost more than the dot, and a change of screen or scale always repaints.
    qreal screenRatio = devicePixelRatioF();

    // Drawing may come far faster than the screen shows it: the changed areas are collected and
    // repainted together at most once a frame, still only those areas. The repaint is asked for by the
    // drawing that finds a frame gone since the last one, so that it is done in the same pass of the
    // event loop; a timer's own event would wake the window once more for it, which on Windows costs a
    // round of messages per frame. The timer only shows what is drawn last, when drawing stops: each
    // repaint stops it, so that while drawing goes on it never fires.
    void PictureChanged(const QRect& area)
    {
        WatchTheWindowsPaints();
        changed_ += area;
        // When the event loop is starved, one rectangle serves better than thousands of dots.
        if (changed_.rectCount() > MaxChangedRects)
            changed_ = changed_.boundingRect();
        if (!sinceRepaint_.isValid() || sinceRepaint_.hasExpired(RepaintPeriodMs))
            RepaintChanged();
        else if (!repaintTimer_.isActive())
            repaintTimer_.start();
    }

protected:
    // The window is about to be painted (another control changed): the picture's changes go with that
    // paint rather than asking for one of their own a moment later. A paint costs more than its area:
    // in the browser every paint sends the whole window to the page.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == windowWatched_)
            RepaintChanged();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        screenRatio = devicePixelRatioF();
        if (picture.isNull())
            return;
        // Qt clips to the area to repaint; a picture at the screen's resolution is copied, not resampled.
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), picture);
    }

private:
    void WatchTheWindowsPaints()
    {
        if (window() == windowWatched_)
            return;
        if (windowWatched_)
            windowWatched_->removeEventFilter(this);
        windowWatched_ = window();
        windowWatched_->installEventFilter(this);
    }

    void RepaintChanged()
    {
        if (changed_.isEmpty())
            return;
        update(changed_);
        changed_ = QRegion();
        sinceRepaint_.start();
        repaintTimer_.stop();
    }

    QRegion changed_;
    QPointer<QWidget> windowWatched_;
    QElapsedTimer sinceRepaint_;
    QTimer repaintTimer_;
};

} // namespace

// Draws into the picture and repaints only the part that changed. The picture has the screen's own
// resolution, so that text is as sharp as a label's and a dot is one solid block of device pixels.
class TImage::PictureCanvas : public TCanvas {
public:
    explicit PictureCanvas(ImageWidget* widget) : widget_(widget)
    {
        const qreal ratio = widget_->screenRatio = widget_->devicePixelRatioF();
        QImage& picture = widget_->picture;
        picture = QImage(DeviceSize(widget_->size(), ratio), QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        // The image showed its parent's colour until now: all of it turns white at once, not only the
        // places drawn on (a desktop may repaint the window whole soon after; the browser does not).
        // Qt joins this with the first drawing's repaint.
        widget_->update();
    }

    void SetPixel(int x, int y, TColor color) override
    {
        FollowTheScreen();
        const QRect dot = DeviceRect(QRect(x, y, 1, 1)) & widget_->picture.rect();
        if (dot.isEmpty())
            return;
        const QRgb rgb = ResolveColor(color).rgb();
        for (int row = dot.top(); row <= dot.bottom(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(widget_->picture.scanLine(row));
            std::fill(line + dot.left(), line + dot.right() + 1, rgb);
        }
        widget_->PictureChanged(QRect(x, y, 1, 1));
    }

protected:
    void Paint(const QRect& area, const std::function<void(QPainter&)>& draw) override
    {
        FollowTheScreen();
        {
            QPainter painter(&widget_->picture);
            draw(painter);
        }
        widget_->PictureChanged(area);
    }

    // Prepared text goes in pixel for pixel, at the device pixel where the layout pixel starts. It was
    // prepared at the picture's resolution, which follows the screen at the next dot or drawing.
    void PaintPicture(const QRect& area, const QImage& cell) override
    {
        const qreal ratio = widget_->picture.devicePixelRatio();
        {
            QPainter painter(&widget_->picture);
            painter.drawImage(QPointF(DeviceRect(area).topLeft()) / ratio, cell);
        }
        widget_->PictureChanged(area);
    }

    qreal DevicePixelRatio() const override { return widget_->picture.devicePixelRatio(); }

private:
    static QSize DeviceSize(const QSize& size, qreal ratio)
    {
        return QSize(std::max(1, int(std::ceil(size.width() * ratio))), std::max(1, int(std::ceil(size.height() * ratio))));
    }

    // The device pixels whose centres lie in a rectangle of layout pixels, as Qt fills it.
    QRect DeviceRect(const QRect& area) const
    {
        const qreal ratio = widget_->picture.devicePixelRatio();
        const auto first = [ratio](int at) { return int(std::ceil(at * ratio - 0.5)); };
        return QRect(QPoint(first(area.left()), first(area.top())),
                     QPoint(first(area.right() + 1) - 1, first(area.bottom() + 1) - 1));
    }

    // On a screen of another scale the picture keeps what it shows, and what is drawn from then on
    // is drawn at the new resolution.
    void FollowTheScreen()
    {
        const qreal ratio = widget_->screenRatio;
        QImage& picture = widget_->picture;
        if (picture.devicePixelRatio() == ratio)
            return;
        QImage rescaled(DeviceSize(widget_->size(), ratio), QImage::Format_RGB32);
        rescaled.setDevicePixelRatio(ratio);
        rescaled.fill(Qt::white);
        {
            QPainter painter(&rescaled);
            painter.drawImage(QPointF(0, 0), picture);
        }
        picture = rescaled;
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
    return static_cast<ImageWidget*>(Widget())->picture;
}
