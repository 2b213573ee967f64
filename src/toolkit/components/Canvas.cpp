/*
 * Draws pixels, rectangles and text by handing Paint an area and a routine that fills it. Text is
 * first drawn by Rendered into an image kept in rendered_, which TextOut then paints, so repeated
 * text is not laid out again.
 */
#include "toolkit/Canvas.h"

#include "styles/Outline.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The classic surface's pen and brush, which this program never changes.
constexpr TColor PenColor = clBlack;
constexpr int PenWidth = 1;
constexpr TColor BrushColor = clWhite;

} // namespace

TCanvas::TCanvas()
{
    font_.SetSize(8);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    const QColor resolved = ResolveColor(color);
    Paint(QRect(x, y, 1, 1), [&](QPainter& painter) { painter.fillRect(x, y, 1, 1, resolved); });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // x2 and y2 lie just outside, while QRect's corners are inclusive: Rectangle(0, 0, 10, 5)
    // covers columns 0 to 9 and rows 0 to 4.
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    const QColor outline = ResolveColor(PenColor);
    const QColor fill = ResolveColor(BrushColor);
    Paint(area, [&](QPainter& painter) {
        painter.fillRect(area, fill);
        DrawOutline(painter, area, outline, PenWidth);
    });
}

const QImage& TCanvas::Rendered(const String& text)
{
    const QColor ground = ResolveColor(BrushColor);
    const QRgb fill = ground.rgb();
    const QRgb ink = ResolveTextColor(font_.Color(), ground).rgb();
    const qreal ratio = DevicePixelRatio();
    // A kept image serves only while text, font stamp, both colours and pixel ratio all match.
    for (const RenderedText& done : rendered_)
        if (done.text == text && done.fontStamp == font_.Stamp() && done.ink == ink && done.fill == fill &&
            done.cell.devicePixelRatio() == ratio)
            return done.cell;

    const QFont font = font_.ToQFont();
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    // At a ratio of 1.5, 40 by 12 units become 60 by 18 pixels. Empty text has no width, and a
    // painter cannot draw on a null image, hence the minimum.
    QImage cell((size * ratio).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    cell.setDevicePixelRatio(ratio);
    cell.fill(fill);
    {
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(ink));
        painter.drawText(0, metrics.ascent(), text);
    }
    constexpr std::size_t Kept = 32;
    // The entry made first goes, however recently it was used. The returned reference holds only
    // until a later call changes the vector.
    if (rendered_.size() == Kept)
        rendered_.erase(rendered_.begin());
    rendered_.push_back({text, font_.Stamp(), ink, fill, cell});
    return rendered_.back().cell;
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    const QImage& cell = Rendered(text);
    const QRect area(QPoint(x, y), cell.deviceIndependentSize().toSize());
    if (area.isEmpty())
        return;
    PaintPicture(area, cell);
}

void TCanvas::PaintPicture(const QRect& area, const QImage& picture)
{
    Paint(area, [&](QPainter& painter) { painter.drawImage(area.topLeft(), picture); });
}
