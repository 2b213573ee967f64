#include "toolkit/Form.h"

#include "toolkit/Dispatch.h"
#include "accessible/Accessibility.h"
#include "components/TiedToControl.h"
#include "kernel/WindowSystem.h"

#include <QExposeEvent>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// What was drawn on the window's surface and is still to be seen there, kept as a picture of its area.
struct SurfaceCell {
    QRect area;
    QImage picture;
};

class FormWidget : public QWidget, public WidgetWithOwnAccessible, public TiedToControl {
public:
    // A window, named by its caption.
    QAccessibleInterface* CreateAccessible() override { return new QAccessibleWidget(this, QAccessible::Window); }

    // Qt tells hidden widgets of a palette change too, so a window waiting for its deferred delete
    // would still call back into its freed form.
    void Detach() override
    {
        firstExposed = nullptr;
        desktopPaletteChanged = nullptr;
    }

    std::vector<SurfaceCell> cells;
    std::function<void()> firstExposed;
    std::function<void()> desktopPaletteChanged;

    void AddCell(const QRect& area, const QImage& picture)
    {
        // A new drawing hides whatever lay wholly under it.
        std::erase_if(cells, [&](const SurfaceCell& cell) { return area.contains(cell.area); });
        cells.push_back({area, picture});
        update(area);
    }

    void Forget(const QRegion& region)
    {
        std::erase_if(cells, [&](const SurfaceCell& cell) { return region.intersects(cell.area); });
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::ApplicationPaletteChange && desktopPaletteChanged)
            desktopPaletteChanged();
        // The native window is made anew on some changes (another screen, new window flags).
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            WatchWindow();
        return handled;
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (cells.empty())
            return;
        QPainter painter(this);
        for (const SurfaceCell& cell : cells)
            if (event->region().intersects(cell.area))
                painter.drawImage(cell.area.topLeft(), cell.picture);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange && !cells.empty()) {
            cells.clear();
            update();
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        cells.clear();
    }

    // Qt keeps a backing store and does not repaint an uncovered area itself;
    // the window system's expose is what wipes the surface drawing there.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == windowHandle() && event->type() == QEvent::Expose) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            // Deprecated for painting, but still the only word of which area the window system uncovered.
            const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
            QT_WARNING_POP
            if (firstExposed && !exposed.isEmpty()) {
                auto once = std::move(firstExposed);
                firstExposed = nullptr;
                once();
            }
            if (!cells.empty() && ExposeMeansUncovered()) {
                Forget(exposed);
                update(exposed);
            }
        }
        return false;
    }

private:
    void WatchWindow()
    {
        if (!windowHandle() || windowHandle() == watchedWindow_)
            return;
        watchedWindow_ = windowHandle();
        watchedWindow_->installEventFilter(this);
    }

    QPointer<QWindow> watchedWindow_;
};

} // namespace

class TForm::Surface : public TCanvas {
public:
    explicit Surface(FormWidget* widget) : widget_(widget) {}

protected:
    // The drawing is done at once, into a picture of its area: the surface keeps no drawing to run later.
    void Paint(const QRect& area, const std::function<void(QPainter&)>& draw) override
    {
        const qreal ratio = DevicePixelRatio();
        QImage picture((area.size() * ratio).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.translate(-area.topLeft());
            draw(painter);
        }
        widget_->AddCell(area, picture);
    }

    void PaintPicture(const QRect& area, const QImage& picture) override { widget_->AddCell(area, picture); }

    qreal DevicePixelRatio() const override { return widget_->devicePixelRatioF(); }

private:
    FormWidget* widget_;
};

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new FormWidget, OwnButtonFaceColor)
{
    auto* widget = static_cast<FormWidget*>(Widget());
    // The frame's size is known only once the window system has shown it.
    widget->firstExposed = [this] { ApplyOuterSize(); };
    // System colours are resolved anew when the desktop changes its palette or style.
    widget->desktopPaletteChanged = [this] { ApplyPalette(); };
    // A window has no parent to take a font from: its font is its own, and its controls follow it.
    SetParentFont(false);
}

TForm::~TForm() = default;

void TForm::SetIcon(const String& name)
{
    if (!WindowIconShown())
        return;
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QString(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    Widget()->setWindowIcon(icon);
}

String TForm::Caption() const { return Widget()->windowTitle(); }
void TForm::SetCaption(const String& caption) { Widget()->setWindowTitle(caption); }

QMargins TForm::FrameMargins() const
{
    const QWindow* window = Widget()->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

int TForm::Width() const
{
    const QMargins frame = FrameMargins();
    return Widget()->width() + frame.left() + frame.right();
}

int TForm::Height() const
{
    const QMargins frame = FrameMargins();
    return Widget()->height() + frame.top() + frame.bottom();
}

void TForm::SetWidth(int width)
{
    requestedOuterSize_ = QSize(width, Height());
    ApplyOuterSize();
}

void TForm::SetHeight(int height)
{
    requestedOuterSize_ = QSize(Width(), height);
    ApplyOuterSize();
}

void TForm::ApplyOuterSize()
{
    if (!requestedOuterSize_)
        return;
    const QMargins frame = FrameMargins();
    Widget()->resize(requestedOuterSize_->width() - frame.left() - frame.right(),
                     requestedOuterSize_->height() - frame.top() - frame.bottom());
}

int TForm::ClientWidth() const { return Widget()->width(); }
int TForm::ClientHeight() const { return Widget()->height(); }

void TForm::SetClientSize(int width, int height)
{
    requestedOuterSize_.reset();
    Widget()->resize(width, height);
}

TCanvas* TForm::Canvas()
{
    if (!surface_)
        surface_ = std::make_unique<Surface>(static_cast<FormWidget*>(Widget()));
    return surface_.get();
}

namespace {

void AppendInTabOrder(const TWinControl& container, std::vector<QWidget*>& chain)
{
    std::vector<TControl*> children = container.Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* child : children) {
        if (child->TabOrder() < 0)
            continue;
        chain.push_back(child->Widget());
        if (auto* inner = dynamic_cast<TWinControl*>(child))
            AppendInTabOrder(*inner, chain);
    }
}

} // namespace

void TForm::UpdateTabOrder()
{
    std::vector<QWidget*> chain;
    AppendInTabOrder(*this, chain);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm::Show()
{
    Widget()->show();
}

void TForm::DoCreate()
{
    Dispatch(OnCreate, this);
}

TNotifyEvent& TForm::Event(TEvent event)
{
    return event == TEvent::OnCreate ? OnCreate : TWinControl::Event(event);
}
