#pragma once
// An edit with up and down arrows whose value is its text read as a decimal integer.

#include "toolkit/Component.h"

#include <optional>

class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TComponent* AOwner);

    // Text that is not a valid 32-bit decimal integer counts as MinValue.
    int Value() const;
    void SetValue(int value);
    String Text() const;
    void SetText(const String& text);
    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }

    // Moves the value by steps increments, within MinValue and MaxValue unless they are equal,
    // and never past the 32-bit range.
    void StepBy(int steps);

    // The decimal reading of text; nothing when it is not a 32-bit integer.
    static std::optional<int> ParseValue(const String& text);
    // Whether a typed character is taken: digits, signs, the decimal separator, control keys but Enter.
    static bool IsValidChar(QChar character);

    void SetStoredText(const String& text) override { SetText(text); }
    TNotifyEvent& Event(TEvent event) override;
    TNotifyEvent OnChange;

protected:
    const StoredProperties* StoredPropertiesOfKind() const override;

private:
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};
