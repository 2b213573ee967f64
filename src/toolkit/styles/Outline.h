#pragma once
// Frames drawn so that they stay whole at every screen scale.

#include <QColor>
#include <QPainter>
#include <QRect>

// Frames the inside of box with a line width layout pixels thick, drawn as four filled strips.
// A pen's line is centred on its coordinates, so at a fractional scale half of a line along a
// widget's edge can fall outside the widget and be cut off; a filled strip stays inside.
inline void DrawOutline(QPainter& painter, const QRect& box, const QColor& color, int width = 1)
{
    painter.fillRect(QRect(box.left(), box.top(), box.width(), width), color);
    painter.fillRect(QRect(box.left(), box.bottom() - width + 1, box.width(), width), color);
    painter.fillRect(QRect(box.left(), box.top(), width, box.height()), color);
    painter.fillRect(QRect(box.right() - width + 1, box.top(), width, box.height()), color);
}
