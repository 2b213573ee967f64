#include "toolkit/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <cmath>

QColor ResolveColor(TColor color)
{
    if (!color.IsSystemColor())
        return QColor(color.Red(), color.Green(), color.Blue());

    const QPalette palette = QGuiApplication::palette();
    // Menus and button faces share the window colour of the platform palette, as classic desktops do.
    if (color == clWindow)
        return palette.color(QPalette::Base);
    if (color == clWindowText)
        return palette.color(QPalette::WindowText);
    return palette.color(QPalette::Window);
}

namespace {

// Channels made linear once, not at every text drawn.
const std::array<double, 256> LinearChannel = [] {
    std::array<double, 256> linear{};
    for (int channel = 0; channel < 256; ++channel) {
        const double c = channel / 255.0;
        linear[channel] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return linear;
}();

double RelativeLuminance(const QColor& color)
{
    return 0.2126 * LinearChannel[color.red()] + 0.7152 * LinearChannel[color.green()] +
           0.0722 * LinearChannel[color.blue()];
}

// The floor this program keeps for readable text: WCAG's level for large text.
constexpr double ReadableContrast = 3.0;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& ground)
{
    if (ContrastRatio(wanted, ground) >= ReadableContrast)
        return wanted;
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, ground) >= ContrastRatio(white, ground) ? black : white;
}

QColor ResolveTextColor(TColor text, const QColor& ground)
{
    const QColor resolved = ResolveColor(text);
    return text.IsSystemColor() ? ReadableOn(resolved, ground) : resolved;
}
