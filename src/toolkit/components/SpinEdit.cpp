/*
 * Keeps an integer in an edit box with step buttons, the text of the line edit being the only
 * place where the current value is held. Value() parses that text anew at each call, and
 * SetValue() writes it. Typed characters are screened in keyPressEvent and again, like pasted
 * ones, in validate, while text from the program goes round both through SetTextAsIs. Steps go
 * from the widget to the control's StepBy and return as new text. A change of text from either
 * side is reported to accessibility first and to OnChange after it.
 */
#include "toolkit/SpinEdit.h"

#include "toolkit/Dispatch.h"
#include "accessible/Accessibility.h"
#include "components/Paste.h"
#include "kernel/Sound.h"
#include "components/StoredProperties.h"
#include "components/TiedToControl.h"

#include <QAccessible>

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

// The spin edit's own widget, which steps and reads its spin edit while it is there.
class SpinEditWidget : public QAbstractSpinBox, public WidgetWithOwnAccessible, public TiedToControl {
public:
    explicit SpinEditWidget(TSpinEdit* owner) : owner_(owner) {}
    TSpinEdit* Owner() const { return owner_; }
    // From here on steps do nothing and the accessible object answers with empty values, as both
    // test Owner for null before each use.
    void Detach() override { owner_ = nullptr; }

    QAccessibleInterface* CreateAccessible() override;

    QLineEdit* Edit() const { return lineEdit(); }

    // Text set by the program is taken as it is; only the learner's input is filtered.
    void SetTextAsIs(const QString& text)
    {
        // The line edit runs validate from within setText, so the flag has to be up before the
        // call and down again after it, or later typing would pass unfiltered.
        settingText_ = true;
        lineEdit()->setText(text);
        settingText_ = false;
    }

    void stepBy(int steps) override
    {
        if (owner_)
            owner_->StepBy(steps);
    }

protected:
    // Both directions stay enabled even at a limit; StepBy does the limiting, and a step that
    // leaves the text as it was raises no change.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    // Pasted or typed, every character goes through the same filter; refused ones are dropped with a beep.
    QValidator::State validate(QString& input, int& position) const override
    {
        if (settingText_)
            return QValidator::Acceptable;
        QString accepted;
        // Dropped characters to the left of the cursor must not push it along: "1a2" with the
        // cursor at 3 becomes "12" with the cursor at 2.
        int acceptedBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (TSpinEdit::IsValidChar(input[i])) {
                accepted += input[i];
                if (i < position)
                    ++acceptedBeforeCursor;
            }
        }
        if (accepted.size() != input.size()) {
            Beep();
            input = accepted;
            position = acceptedBeforeCursor;
        }
        // Unfinished text such as "-" or an empty box is acceptable too, so the user can pass
        // through it while typing; Value() then falls back on the minimum.
        return QValidator::Acceptable;
    }

    void fixup(QString&) const override {}

    // Keys that edit or move work whatever text the platform attaches to them (X11 sends Delete with
    // U+007F); Enter and every character that the filter does not take are refused with a beep.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString text = event->text();
        // A key without text, such as Shift alone, passes, because all_of is true for an empty
        // string. Refusing here means that the key never reaches validate, so it beeps once.
        const bool refused =
            enter || (!IsEditingKey(event) && !std::all_of(text.begin(), text.end(), TSpinEdit::IsValidChar));
        if (refused) {
            Beep();
            event->accept();
            return;
        }
        QAbstractSpinBox::keyPressEvent(event);
    }

    static bool IsEditingKey(const QKeyEvent* event)
    {
        switch (event->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            break;
        }
        for (auto shortcut : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                              QKeySequence::Undo, QKeySequence::Redo})
            if (event->matches(shortcut))
                return true;
        return false;
    }

private:
    TSpinEdit* owner_;
    bool settingText_ = false;
};

// A screen reader meets the spin edit's value as the program reads it; without limits its range is
// the whole 32-bit range.
class SpinEditAccessible : public AccessibleValueWidget {
public:
    explicit SpinEditAccessible(SpinEditWidget* widget) : AccessibleValueWidget(widget, QAccessible::SpinBox) {}

    QVariant currentValue() const override { return Owner() ? Owner()->Value() : QVariant(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (Owner())
            Owner()->SetValue(value.toInt());
    }
    QVariant maximumValue() const override
    {
        // Owner is tested before Limited(), which dereferences it. Equal limits mean that there
        // are none.
        return !Owner() ? QVariant() : Limited() ? Owner()->MaxValue() : std::numeric_limits<int>::max();
    }
    QVariant minimumValue() const override
    {
        return !Owner() ? QVariant() : Limited() ? Owner()->MinValue() : std::numeric_limits<int>::min();
    }
    QVariant minimumStepSize() const override { return Owner() ? Owner()->Increment() : QVariant(); }

protected:
    QString ValueText() const override { return Owner() ? Owner()->Text() : QString(); }

private:
    TSpinEdit* Owner() const { return static_cast<SpinEditWidget*>(widget())->Owner(); }
    bool Limited() const { return Owner()->MinValue() != Owner()->MaxValue(); }
};

QAccessibleInterface* SpinEditWidget::CreateAccessible() { return new SpinEditAccessible(this); }

SpinEditWidget* SpinEditWidgetOf(const TControl& control)
{
    // The cast holds because the constructor hands TControl a SpinEditWidget.
    return static_cast<SpinEditWidget*>(control.Widget());
}

} // namespace

// The stored settings of every TSpinEdit.
const StoredProperties* TSpinEdit::StoredPropertiesOfKind() const
{
    static const StoredPropertyTable<TSpinEdit> table{
        {"MinValue", &TSpinEdit::SetMinValue},
        {"MaxValue", &TSpinEdit::SetMaxValue},
        {"Value", &TSpinEdit::SetValue}};
    return &table;
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TControl(AOwner, new SpinEditWidget(this), OwnWindowColor)
{
    SpinEditWidget* box = SpinEditWidgetOf(*this);
    // Set before the connection below is made, so the initial "0" raises no OnChange.
    box->SetTextAsIs("0");
    QObject::connect(box->Edit(), &QLineEdit::textChanged, Context(), [this, box] {
        QAccessibleValueChangeEvent event(box, Value());
        QAccessible::updateAccessibility(&event);
        Dispatch(OnChange, this);
    });
    // The box takes the keys and hands them on to its line edit; the line edit takes the mouse.
    new EmptyPasteFilter(box);
    new EmptyPasteFilter(box->Edit());
    RaiseClickFrom(box->Edit());
}

std::optional<int> TSpinEdit::ParseValue(const String& text)
{
    // The pattern comes first because toLongLong alone would also take text with spaces around the
    // number.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // Parsing in 64 bits lets the range be tested: "2147483648" parses but is one above the
    // largest int, while a number too long even for 64 bits clears ok.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

bool TSpinEdit::IsValidChar(QChar character)
{
    // isDigit is also true for the digits of other scripts, which ParseValue would not read, hence
    // the ASCII bound.
    if (character.isDigit() && character.unicode() < 0x80)
        return true;
    if (character == u'+' || character == u'-')
        return true;
    // The locale's decimal point may be typed although ParseValue takes whole numbers only: "1.5"
    // stays in the box and Value() gives the minimum.
    if (QLocale().decimalPoint() == QString(character))
        return true;
    return character.unicode() < 0x20 && character != u'\r' && character != u'\n';
}

int TSpinEdit::Value() const
{
    // Empty, malformed and out-of-range text all count as the minimum, and the text itself is left
    // alone.
    return ParseValue(Text()).value_or(minValue_);
}

void TSpinEdit::SetValue(int value)
{
    // The limits are not applied here; only stepping clamps to them.
    SetText(QString::number(value));
}

String TSpinEdit::Text() const { return SpinEditWidgetOf(*this)->Edit()->text(); }
void TSpinEdit::SetText(const String& text) { SpinEditWidgetOf(*this)->SetTextAsIs(text); }

void TSpinEdit::StepBy(int steps)
{
    // Worked out in 64 bits so that a step near the ends of int cannot wrap. With limits 1 and 10
    // and an increment of 4, one step up from 9 gives 13, which is clamped to 10.
    qint64 value = qint64(Value()) + qint64(steps) * increment_;
    value = std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (minValue_ != maxValue_)
        value = std::clamp<qint64>(value, minValue_, maxValue_);
    SetValue(int(value));
}

TNotifyEvent& TSpinEdit::Event(TEvent event)
{
    return event == TEvent::OnChange ? OnChange : TControl::Event(event);
}
