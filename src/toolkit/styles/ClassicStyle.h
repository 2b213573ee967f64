#pragma once
// The platform's style with the few metrics that classic stored layouts are made for, and memo frames
// moved so that they stay whole at fractional screen scales.

#include <QPainter>
#include <QProxyStyle>
#include <QWidget>
#include <cmath>

class ClassicStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override
    {
        // Classic check boxes and radio buttons have a 13-pixel mark and 4 pixels before the caption,
        // which is what a caption in a tightly stored width counts on.
        switch (metric) {
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 4;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override
    {
        // A memo's frame is a one-pixel line centred on the widget's edge; at a fractional scale its
        // outer half, and so the whole left or top line, falls outside the widget. Half a pixel in, the
        // line covers exactly the edge pixels there. Whole scales draw it whole as it is.
        if (element == PE_Frame && AtFractionalScale(painter, widget)) {
            painter->save();
            painter->translate(0.5, 0.5);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // The device drawn on decides: a widget may be drawn into a picture of another ratio than its screen's.
    static bool AtFractionalScale(const QPainter* painter, const QWidget*)
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        return ratio != std::floor(ratio);
    }
};
