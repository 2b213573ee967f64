#pragma once
// Colours as components store them: a 24-bit RGB value (red + green * 256 + blue * 65536)
// or a system colour held as such and resolved against the platform palette only when drawn.

#include <QColor>
#include <cstdint>

class TColor {
public:
    constexpr TColor() = default;
    constexpr explicit TColor(std::uint32_t stored) : stored_(stored) {}

    constexpr std::uint32_t Value() const { return stored_; }
    constexpr bool IsSystemColor() const { return (stored_ & SystemFlag) == SystemFlag; }
    constexpr int Red() const { return int(stored_ & 0xFF); }
    constexpr int Green() const { return int((stored_ >> 8) & 0xFF); }
    constexpr int Blue() const { return int((stored_ >> 16) & 0xFF); }

    // Stored values are compared, so a system colour never equals its current RGB.
    friend constexpr bool operator==(TColor, TColor) = default;

    static constexpr std::uint32_t SystemFlag = 0xFF000000;

private:
    std::uint32_t stored_ = 0;
};

constexpr TColor RGB(int red, int green, int blue)
{
    return TColor(std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 | std::uint32_t(blue & 0xFF) << 16);
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clGreen = RGB(0, 128, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clTeal = RGB(0, 128, 128);

inline constexpr TColor clMenu{TColor::SystemFlag | 4};
inline constexpr TColor clWindow{TColor::SystemFlag | 5};
inline constexpr TColor clWindowText{TColor::SystemFlag | 8};
inline constexpr TColor clBtnFace{TColor::SystemFlag | 15};

// The colour to paint with now: system colours come from the application's palette.
QColor ResolveColor(TColor color);

// The contrast between two colours as WCAG 2 measures it, from 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The wanted text colour where it reads on the ground (3:1 at least), otherwise black or white,
// whichever reads better.
QColor ReadableOn(const QColor& wanted, const QColor& ground);

// The colour to write text of this colour in on that ground. A system colour follows the desktop, which
// knows nothing of the grounds the program sets: where it would stand at less than 3:1 it becomes black
// or white, whichever reads better. Colours the program sets as RGB are drawn exactly as set.
QColor ResolveTextColor(TColor text, const QColor& ground);
