#include "toolkit/Font.h"

#include <cmath>

TFont::TFont(std::function<void(bool looksDifferent)> onSet) : onSet_(std::move(onSet)) {}

// A setter given the value the font already has leaves its look and its stamp as they are, so that
// what was drawn in the font stays reusable (the credit line names its font at every letter).
void TFont::SetName(const String& name)
{
    const bool different = name != name_;
    name_ = name;
    Set(different);
}

void TFont::SetHeight(int height)
{
    const bool different = height != height_ || points_ != 0;
    height_ = height;
    points_ = 0;
    Set(different);
}

int TFont::Size() const
{
    if (points_ > 0)
        return points_;
    return int(std::lround(std::abs(height_) * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points)
{
    const bool different = points != points_;
    points_ = points;
    height_ = -int(std::lround(points * double(PixelsPerInch) / 72.0));
    Set(different);
}

void TFont::SetColor(TColor color)
{
    const bool different = color != color_;
    color_ = color;
    Set(different);
}

void TFont::SetStyle(TFontStyles style)
{
    const bool different = style != style_;
    style_ = style;
    Set(different);
}

void TFont::Assign(const TFont& other)
{
    name_ = other.name_;
    height_ = other.height_;
    points_ = other.points_;
    color_ = other.color_;
    style_ = other.style_;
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

void TFont::Set(bool different)
{
    if (different)
        ++stamp_;
    if (onSet_)
        onSet_(different);
}
