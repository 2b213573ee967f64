#include "toolkit/Gauge.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Outline.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>
#include <algorithm>

// Grey level above which a bar is too light for text in the back colour (white) on it.
constexpr int LightBar = 160;

namespace {

// A screen reader meets the gauge as a progress bar with its value and its percentage.
class GaugeAccessible : public AccessibleValueWidget {
public:
    GaugeAccessible(QWidget* widget, const TGauge& gauge) : AccessibleValueWidget(widget, QAccessible::ProgressBar), gauge_(gauge) {}

    QVariant currentValue() const override { return gauge_.Progress(); }
    void setCurrentValue(const QVariant&) override {} // the program alone sets it
    QVariant maximumValue() const override { return gauge_.MaxValue(); }
    QVariant minimumValue() const override { return gauge_.MinValue(); }

protected:
    QString ValueText() const override { return gauge_.PercentText(); }

private:
    const TGauge& gauge_;
};

} // namespace

class GaugeWidget : public QWidget, public AccessibleKind {
public:
    explicit GaugeWidget(const TGauge& gauge) : gauge_(gauge) {}
    QAccessibleInterface* CreateAccessible() override { return new GaugeAccessible(this, gauge_); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor back = ResolveColor(gauge_.BackColor());
        const QColor fore = ResolveColor(gauge_.ForeColor());
        // Single border around the back colour.
        painter.fillRect(rect(), back);
        DrawOutline(painter, rect(), Qt::black);

        const QRect inside = rect().adjusted(1, 1, -1, -1);
        const int range = gauge_.MaxValue() - gauge_.MinValue();
        const int filledWidth =
            range > 0 ? int(qint64(inside.width()) * (gauge_.Progress() - gauge_.MinValue()) / range) : 0;
        const QRect filled(inside.topLeft(), QSize(filledWidth, inside.height()));
        painter.fillRect(filled, fore);

        // The percentage reads over both parts: beside the bar in the text colour, over the bar in the
        // back colour as classic gauges do, unless the bar is so light (yellow) that the text colour reads better.
        const QString text = gauge_.PercentText();
        const QColor besideBar = ResolveTextColor(gauge_.FontColor(), back);
        const QColor overBar = qGray(fore.rgb()) > LightBar ? ResolveTextColor(gauge_.FontColor(), fore) : back;
        painter.setFont(font());
        painter.setClipRect(inside.adjusted(filledWidth, 0, 0, 0));
        painter.setPen(besideBar);
        painter.drawText(inside, Qt::AlignCenter, text);
        painter.setClipRect(filled);
        painter.setPen(overBar);
        painter.drawText(inside, Qt::AlignCenter, text);
    }

private:
    const TGauge& gauge_;
};

TGauge::TGauge(TComponent* AOwner) : TControl(AOwner, new GaugeWidget(*this), OwnButtonFaceColor) {}

void TGauge::SetMinValue(int value)
{
    minValue_ = value;
    // A minimum above the maximum pushes the maximum up: with 0 to 100, setting 120 gives 120 to
    // 120 and progress 120. This has to precede the clamp, which requires its lower bound not to
    // exceed the upper.
    maxValue_ = std::max(maxValue_, minValue_);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed();
}

void TGauge::SetMaxValue(int value)
{
    maxValue_ = value;
    // Here the minimum gives way instead: with 0 to 100, a maximum of -5 makes all three values
    // -5.
    minValue_ = std::min(minValue_, maxValue_);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed();
}

void TGauge::SetProgress(int value)
{
    // Compared after clamping, so that repeated values beyond the range, such as 150 and then 160
    // of 100, cause neither a repaint nor an announcement.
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

void TGauge::SetBackColor(TColor color)
{
    if (color == backColor_)
        return;
    backColor_ = color;
    Changed();
}

int TGauge::PercentDone() const
{
    // In 64 bits even the full int range fits. The division rounds down, so 999 of 1000 is 99 and
    // 100 appears only at the maximum; an empty range counts as 0.
    const qint64 range = qint64(maxValue_) - minValue_;
    return range > 0 ? int((qint64(progress_) - minValue_) * 100 / range) : 0;
}

void TGauge::SetStoredProperty(std::string_view property, int value)
{
    if (property == "MaxValue")
        SetMaxValue(value);
    else if (property == "MinValue")
        SetMinValue(value);
    else if (property == "Progress")
        SetProgress(value);
    else
        TControl::SetStoredProperty(property, value);
}

String TGauge::PercentText() const
{
    return QString::asprintf("%d%%", PercentDone());
}

void TGauge::Changed()
{
    Widget()->update();
    QAccessibleValueChangeEvent event(Widget(), progress_);
    QAccessible::updateAccessibility(&event);
}
