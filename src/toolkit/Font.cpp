/*
 * Holds a font's name, size, colour and style and builds a QFont from them on request. A setter
 * that changes something raises stamp_ and then calls onChange_. While points_ is above zero the
 * size was given in points; at zero height_ rules.
 */
#include "toolkit/Font.h"

#include <cmath>

TFont::TFont(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

// A setter given the value the font already has changes nothing, so that what was drawn in the
// font stays reusable (the credit line names its font at every letter).
void TFont::SetName(const String& name)
{
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    // The same height after SetSize still counts as a change, since it switches ToQFont from
    // points to pixels.
    if (height == height_ && points_ == 0)
        return;
    height_ = height;
    points_ = 0;
    Changed();
}

int TFont::Size() const
{
    if (points_ > 0)
        return points_;
    return int(std::lround(std::abs(height_) * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    if (points == points_)
        return;
    points_ = points;
    // At 96 pixels per inch, 10 points give 13.33, stored as -13.
    height_ = -int(std::lround(points * double(PixelsPerInch) / 72.0));
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::Assign(const TFont& other)
{
    name_ = other.name_;
    height_ = other.height_;
    points_ = other.points_;
    color_ = other.color_;
    style_ = other.style_;
    // onChange_ stays this font's own and is not called here.
    ++stamp_;
}

QFont TFont::ToQFont() const
{
    QFont font(name_);
    if (points_ > 0)
        font.setPointSize(points_);
    else
        font.setPixelSize(std::max(1, std::abs(height_)));
    font.setBold(style_.Contains(fsBold));
    font.setItalic(style_.Contains(fsItalic));
    font.setUnderline(style_.Contains(fsUnderline));
    font.setStrikeOut(style_.Contains(fsStrikeOut));
    return font;
}

void TFont::Changed()
{
    ++stamp_;
    if (onChange_)
        onChange_();
}
