#pragma once
// Frames drawn so that they stay whole at every screen scale.

#include <QColor>
#include <QPainter>
#include <QRect>

// Draws the outline of the pixels of outline, width layout pixels thick, as four filled strips.
// A pen's line is centred on its coordinates, so at a fractional scale half of a line along a
// widget's edge can fall outside the widget and be cut off; a filled strip stays inside.
inline void DrawOutline(QPainter& painter, const QRect& outline, const QColor& color, int width = 1)
{
    painter.fillRect(QRect(outline.left(), outline.top(), outline.width(), width), color);
    painter.fillRect(QRect(outline.left(), outline.bottom() - width + 1, outline.width(), width), color);
    painter.fillRect(QRect(outline.left(), outline.top(), width, outline.height()), color);
    painter.fillRect(QRect(outline.right() - width + 1, outline.top(), width, outline.height()), color);
}
