#pragma once
// A horizontal bar gauge: a bar in the fore colour over the back colour, with its percentage.

#include "toolkit/Component.h"

class TGauge : public TControl {
public:
    explicit TGauge(TComponent* AOwner);

    int MinValue() const { return minValue_; }
    void SetMinValue(int value);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value);
    // Kept within MinValue and MaxValue.
    int Progress() const { return progress_; }
    void SetProgress(int value);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor color);
    TColor BackColor() const { return backColor_; }

    // (Progress - MinValue) * 100 div (MaxValue - MinValue); 0 when the range is empty.
    int PercentDone() const;
    // The percentage as the gauge shows it: "35%".
    String PercentText() const;

protected:
    const StoredProperties* StoredPropertiesOfKind() const override;

private:
    void Changed();

    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
};
