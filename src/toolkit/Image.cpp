#include "toolkit/Image.h"

#include "toolkit/Accessibility.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// About one frame of a 60 Hz screen.
constexpr int RepaintPeriodMs = 16;
constexpr int MaxChangedRects = 256;

class ImageWidget : public QWidget, public AccessibleKind {
public:
    QAccessibleInterface* CreateAccessible() override { return new QAccessibleWidget(this, QAccessible::Graphic); }

    ImageWidget()
    {
        repaintTimer_.setSingleShot(true);
        repaintTimer_.setInterval(RepaintPeriodMs);
        QObject::connect(&repaintTimer_, &QTimer::timeout, this, [this] {
            update(changed_);
            changed_ = QRegion();
        });
    }

    QImage picture;

    // Drawing may come far faster than the screen shows it: the changed areas are collected
    // and repainted together once a frame, still only those areas.
    void PictureChanged(const QRect& area)
    {
        changed_ += area;
        // When the event loop is starved, one rectangle serves better than thousands of dots.
        if (changed_.rectCount() > MaxChangedRects)
            changed_ = changed_.boundingRect();
        if (!repaintTimer_.isActive())
            repaintTimer_.start();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (picture.isNull())
            return;
        QPainter painter(this);
        const QRect area = event->rect() & picture.rect();
        painter.drawImage(area.topLeft(), picture, area);
    }

private:
    QRegion changed_;
    QTimer repaintTimer_;
};

} // namespace

// Draws into the picture and repaints only the part that changed.
class TImage::PictureCanvas : public TCanvas {
public:
    explicit PictureCanvas(ImageWidget* widget) : widget_(widget)
    {
        widget_->picture = QImage(std::max(1, widget_->width()), std::max(1, widget_->height()),
                                  QImage::Format_RGB32);
        widget_->picture.fill(Qt::white);
    }

    void SetPixel(int x, int y, TColor color) override
    {
        if (!widget_->picture.rect().contains(x, y))
            return;
        widget_->picture.setPixel(x, y, ResolveColor(color).rgb());
        widget_->PictureChanged(QRect(x, y, 1, 1));
    }

protected:
    void Paint(const QRect& area, const std::function<void(QPainter&)>& draw) override
    {
        {
            QPainter painter(&widget_->picture);
            draw(painter);
        }
        widget_->PictureChanged(area);
    }

private:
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
