/*
 * Shows an integer value as a filled bar with its percentage on top, and offers the same value to
 * screen readers. TGauge holds the numbers and colours; the widget and its accessible object keep
 * no copies and ask the gauge at each paint or query. The setters end in Changed(), which requests
 * the repaint and reports the value. The widget outlives its control until the event loop deletes
 * it, so its gauge pointer is cleared by Detach() and checked before use.
 */
#include "toolkit/Gauge.h"

#include "accessible/Accessibility.h"
#include "styles/Outline.h"
#include "components/StoredProperties.h"
#include "components/TiedToControl.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

// Paints the gauge it belongs to, while it is there.
class GaugeWidget : public QWidget, public WidgetWithOwnAccessible, public TiedToControl {
public:
    explicit GaugeWidget(const TGauge* gauge) : gauge_(gauge) {}
    const TGauge* Gauge() const { return gauge_; }
    void Detach() override { gauge_ = nullptr; }
    QAccessibleInterface* CreateAccessible() override;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!gauge_)
            return;
        const TGauge& gauge = *gauge_;
        QPainter painter(this);
        const QColor back = ResolveColor(gauge.BackColor());
        const QColor fore = ResolveColor(gauge.ForeColor());
        // Single border around the back colour.
        painter.fillRect(rect(), back);
        DrawOutline(painter, rect(), Qt::black);

        const QRect inside = rect().adjusted(1, 1, -1, -1);
        const int range = gauge.MaxValue() - gauge.MinValue();
        // With 200 pixels inside, a range of 0 to 50 and progress 20, the bar is 200 * 20 / 50 =
        // 80 pixels wide. An empty range draws no bar instead of dividing by zero.
        const int filledWidth =
            range > 0 ? int(qint64(inside.width()) * (gauge.Progress() - gauge.MinValue()) / range) : 0;
        const QRect filled(inside.topLeft(), QSize(filledWidth, inside.height()));
        painter.fillRect(filled, fore);

        // The percentage reads over both parts: beside the bar in the text colour, over the bar in the
        // back colour as classic gauges do, unless that would not read on the bar (yellow).
        const QString text = gauge.PercentText();
        const QColor besideBar = ResolveTextColor(gauge.FontColor(), back);
        // White on pure yellow has a contrast of about 1.07, under the floor of 3, so the text
        // over such a bar turns black.
        const QColor overBar = ReadableOn(back, fore);
        painter.setFont(font());
        // The text is drawn twice at the same place, each time clipped to one part, so a digit
        // crossing the bar's edge changes colour exactly there.
        painter.setClipRect(inside.adjusted(filledWidth, 0, 0, 0));
        painter.setPen(besideBar);
        painter.drawText(inside, Qt::AlignCenter, text);
        painter.setClipRect(filled);
        painter.setPen(overBar);
        painter.drawText(inside, Qt::AlignCenter, text);
    }

private:
    const TGauge* gauge_;
};

// A screen reader meets the gauge as a progress bar with its value and its percentage.
class GaugeAccessible : public AccessibleValueWidget {
public:
    explicit GaugeAccessible(GaugeWidget* widget) : AccessibleValueWidget(widget, QAccessible::ProgressBar) {}

    QVariant currentValue() const override { return Gauge() ? Gauge()->Progress() : QVariant(); }
    void setCurrentValue(const QVariant&) override {} // the program alone sets it
    QVariant maximumValue() const override { return Gauge() ? Gauge()->MaxValue() : QVariant(); }
    QVariant minimumValue() const override { return Gauge() ? Gauge()->MinValue() : QVariant(); }

protected:
    QString ValueText() const override { return Gauge() ? Gauge()->PercentText() : QString(); }

private:
    // The cast holds because the constructor accepts nothing but a GaugeWidget.
    const TGauge* Gauge() const { return static_cast<GaugeWidget*>(widget())->Gauge(); }
};

QAccessibleInterface* GaugeWidget::CreateAccessible() { return new GaugeAccessible(this); }

} // namespace

// The stored settings of every TGauge.
const StoredProperties* TGauge::StoredPropertiesOfKind() const
{
    static const StoredPropertyTable<TGauge> table{
        {"MinValue", &TGauge::SetMinValue},
        {"MaxValue", &TGauge::SetMaxValue},
        {"Progress", &TGauge::SetProgress}};
    return &table;
}

// The gauge is not yet built when the widget receives it; the widget's constructor may store the
// pointer but must not read through it.
TGauge::TGauge(TComponent* AOwner) : TControl(AOwner, new GaugeWidget(this), OwnButtonFaceColor)
{
}

void TGauge::SetMinValue(int value)
{
    minValue_ = value;
    // The maximum is raised before the clamp, since std::clamp requires low <= high. On 0 to 100
    // with progress 30, a minimum of 120 makes all three values 120.
    maxValue_ = std::max(maxValue_, minValue_);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed();
}

void TGauge::SetMaxValue(int value)
{
    maxValue_ = value;
    minValue_ = std::min(minValue_, maxValue_);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed();
}

// Clamps to the range as it stands, so the range has to be set first: on 0 to 100, 150 is kept as
// 100, and a later maximum of 200 does not bring 150 back.
void TGauge::SetProgress(int value)
{
    const int progress = std::clamp(value, minValue_, maxValue_);
    if (progress == progress_)
        return;
    progress_ = progress;
    Changed();
}

void TGauge::SetForeColor(TColor color)
{
    if (color == foreColor_)
        return;
    foreColor_ = color;
    Changed();
}

// Rounds down, so 199 of 200 gives 99 and 100 appears only at the maximum. The 64-bit arithmetic
// keeps wide ranges and the factor of 100 from overflowing.
int TGauge::PercentDone() const
{
    const qint64 range = qint64(maxValue_) - minValue_;
    return range > 0 ? int((qint64(progress_) - minValue_) * 100 / range) : 0;
}

String TGauge::PercentText() const
{
    return QString::asprintf("%d%%", PercentDone());
}

// Call it after the fields are final: the repaint is only scheduled, but the accessibility event
// carries progress_ as it is now.
void TGauge::Changed()
{
    Widget()->update();
    QAccessibleValueChangeEvent event(Widget(), progress_);
    QAccessible::updateAccessibility(&event);
}
