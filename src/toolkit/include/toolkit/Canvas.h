#pragma once
// A drawing surface with the classic default font, a black pen one pixel wide and a white brush.

#include "toolkit/Colors.h"
#include "toolkit/Font.h"
#include "toolkit/Types.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // 8 points in the window-text colour until changed.
    TFont* Font() { return &font_; }

    virtual void SetPixel(int x, int y, TColor color);
    // The outline runs from (x1, y1) to (x2 - 1, y2 - 1) in the pen; the inside is filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Writes text with its top-left corner at (x, y) on a cell filled with the brush.
    void TextOut(int x, int y, const String& text);

protected:
    // Draws on the surface, before returning; area is all that the drawing may change.
    virtual void Paint(const QRect& area, const std::function<void(QPainter&)>& draw) = 0;
    // Puts a picture of area's size on the surface at area.
    virtual void PaintPicture(const QRect& area, const QImage& picture);
    // Device pixels per drawing unit, so that prepared text stays sharp on dense screens.
    virtual qreal DevicePixelRatio() const { return 1.0; }

private:
    // Texts written lately, ready to copy: animations write the same few texts again and again.
    struct RenderedText {
        String text;
        std::uint64_t fontStamp;
        QRgb ink, fill;
        QImage cell;
    };
    const QImage& Rendered(const String& text);

    TFont font_;
    std::vector<RenderedText> rendered_; // the newest last
};
