/*
 * Turns pixel, rectangle and text calls into painting steps, each handed to Paint together with
 * the area it touches. Colours and fonts are resolved before Paint is called.
 */
#include "toolkit/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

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
    // The right and bottom edges are exclusive: Rectangle(0, 0, 10, 5) covers columns 0 to 9 and
    // rows 0 to 4.
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    const QPen pen(ResolveColor(pen_.Color), pen_.Width);
    const QColor fill = ResolveColor(brush_.Color);
    Paint(area, [&](QPainter& painter) {
        painter.fillRect(area, fill);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // With a one-pixel pen, drawRect reaches one pixel past the rectangle's width and height,
        // so it is shrunk to keep the frame inside area.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    });
}

QRect TCanvas::TextRect(int x, int y, const String& text) const
{
    const QFontMetrics metrics(font_.ToQFont());
    return QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    const QFont font = font_.ToQFont();
    const QFontMetrics metrics(font);
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    const QColor fill = ResolveColor(brush_.Color);
    const QColor ink = ResolveColor(font_.Color());
    Paint(cell, [=](QPainter& painter) {
        painter.fillRect(cell, fill);
        painter.setFont(font);
        painter.setPen(ink);
        // drawText takes the baseline, while y is the top of the cell.
        painter.drawText(x, y + metrics.ascent(), text);
    });
}
