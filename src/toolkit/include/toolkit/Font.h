#pragma once
// A component's font: name, height in pixels or size in points, colour and style.

#include "toolkit/Colors.h"
#include "toolkit/Types.h"

#include <QFont>
#include <cstdint>
#include <functional>

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr bool Contains(TFontStyle style) const { return bits_ & Bit(style); }
    constexpr TFontStyles operator+(TFontStyle style) const { return TFontStyles(bits_ | Bit(style)); }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    constexpr explicit TFontStyles(unsigned bits) : bits_(bits) {}
    static constexpr unsigned Bit(TFontStyle style) { return 1u << unsigned(style); }
    unsigned bits_ = 0;
};

class TFont {
public:
    static constexpr int PixelsPerInch = 96;

    // onSet runs after every call of a setter, told whether the font looks different now.
    explicit TFont(std::function<void(bool looksDifferent)> onSet = {});
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    String Name() const { return name_; }
    void SetName(const String& name);
    // The character height in pixels, stored negative as the form designer writes it.
    int Height() const { return height_; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Copies another font's settings without calling onSet.
    void Assign(const TFont& other);
    QFont ToQFont() const;
    // Changes whenever any setting changes, so that what was drawn in the font can be reused.
    std::uint64_t Stamp() const { return stamp_; }

private:
    void Set(bool different);

    String name_ = "Tahoma";
    int height_ = -11;
    int points_ = 0; // set when the size was given in points
    TColor color_ = clWindowText;
    TFontStyles style_;
    std::uint64_t stamp_ = 0;
    std::function<void(bool looksDifferent)> onSet_;
};
