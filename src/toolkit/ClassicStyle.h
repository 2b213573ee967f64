#pragma once
// The platform's style with the few metrics that classic stored layouts are made for.

#include <QProxyStyle>

class ClassicStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override
    {
        // Classic check boxes and radio buttons leave 4 pixels between the mark and the caption,
        // which is what a caption in a tightly stored width counts on.
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
