/*
 * Wraps Qt widgets as classic controls: each constructor creates its widget, hands it to the base
 * class and keeps a typed pointer to it. Signals and watched clicks lead back to Click or to
 * OnChange. Labels, edits, buttons and memos pass their text through a DeferredText built from a
 * reading and a writing function, while the other captions and states go straight to the widget.
 * Code that needs a label's real size must therefore flush its caption first.
 */
#include "toolkit/Controls.h"

#include "toolkit/Application.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

namespace {

// Classic check boxes and radio buttons react to a click anywhere in their rectangle,
// not only on the mark and the caption; so a click beside the caption stays theirs.
template <class Button>
class WholeRectButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace

// A label that sizes itself to its caption whenever the caption or the font changes.
class AutoSizeLabel : public QLabel {
public:
    // Plain text keeps a caption such as "<b>x</b>" from being taken for markup.
    AutoSizeLabel() { setTextFormat(Qt::PlainText); }

    // setText alone does not resize a label that no layout manages, so the size is set right after
    // it.
    void SetCaption(const QString& caption)
    {
        setText(caption);
        AdjustToCaption();
    }

    void AdjustToCaption() { resize(sizeHint()); }

protected:
    void changeEvent(QEvent* event) override
    {
        // The base class handles the new font first, so that the size hint measured next fits it.
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            AdjustToCaption();
    }
};

// label_ is declared before caption_ and so is already set when caption_ receives it. The writing
// function goes through the label's SetCaption, so a caption written late still resizes the label.
TLabel::TLabel(TComponent* AOwner)
    : TControl(AOwner, new AutoSizeLabel, FollowsParentColor),
      label_(static_cast<AutoSizeLabel*>(Widget())),
      caption_(label_, [this] { return label_->text(); }, [this](const String& caption) { label_->SetCaption(caption); })
{
    label_->setFocusPolicy(Qt::NoFocus);
    RaiseClickFrom(label_);
}

// The size follows the caption, so reading it brings the caption in first.
int TLabel::Width() const
{
    caption_.Flush();
    return TControl::Width();
}

int TLabel::Height() const
{
    caption_.Flush();
    return TControl::Height();
}

// Only the position is taken; the width and height passed in are ignored, because the caption
// decides them. The size is adjusted even when no caption was waiting to be written.
void TLabel::SetBounds(int left, int top, int, int)
{
    label_->move(left, top);
    caption_.Flush();
    label_->AdjustToCaption();
}

TEdit::TEdit(TComponent* AOwner)
    : TControl(AOwner, new QLineEdit, OwnWindowColor),
      edit_(static_cast<QLineEdit*>(Widget())),
      text_(edit_, [this] { return edit_->text(); }, [this](const String& text) { edit_->setText(text); })
{
    RaiseClickFrom(edit_, edit_);
}

TButton::TButton(TComponent* AOwner)
    : TControl(AOwner, new QPushButton, OwnButtonFaceColor),
      button_(static_cast<QPushButton*>(Widget())),
      caption_(button_, [this] { return button_->text(); }, [this](const String& text) { button_->setText(text); })
{
    // Keeps the button from becoming a dialog's automatic default, which Enter would press.
    button_->setAutoDefault(false);
    // Qt emits clicked for the mouse and the keyboard alike, so both end in Click.
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { Click(); });
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox, FollowsParentColor)
{
    box_ = static_cast<QGroupBox*>(Widget());
    RaiseClickFrom(box_);
}

String TGroupBox::Caption() const { return box_->title(); }
void TGroupBox::SetCaption(const String& caption) { box_->setTitle(caption); }

TRadioButton::TRadioButton(TComponent* AOwner)
    : TControl(AOwner, new WholeRectButton<QRadioButton>, FollowsParentColor)
{
    radio_ = static_cast<QRadioButton*>(Widget());
    // Choosing one button also toggles its former sibling off; that signal carries false and is
    // ignored, so one choice gives one Click. SetChecked(true) from the program counts as well,
    // but only if the button was not chosen yet.
    QObject::connect(radio_, &QRadioButton::toggled, radio_, [this](bool chosen) {
        if (chosen)
            Click();
    });
}

String TRadioButton::Caption() const { return radio_->text(); }
void TRadioButton::SetCaption(const String& caption) { radio_->setText(caption); }
bool TRadioButton::Checked() const { return radio_->isChecked(); }
void TRadioButton::SetChecked(bool checked) { radio_->setChecked(checked); }

TCheckBox::TCheckBox(TComponent* AOwner)
    : TControl(AOwner, new WholeRectButton<QCheckBox>, FollowsParentColor)
{
    check_ = static_cast<QCheckBox*>(Widget());
    // Runs on every flip, whether the user or SetChecked caused it; setting the state the box
    // already has emits nothing.
    QObject::connect(check_, &QCheckBox::toggled, check_, [this] { Click(); });
}

String TCheckBox::Caption() const { return check_->text(); }
void TCheckBox::SetCaption(const String& caption) { check_->setText(caption); }
bool TCheckBox::Checked() const { return check_->isChecked(); }
void TCheckBox::SetChecked(bool checked) { check_->setChecked(checked); }

TMemo::TMemo(TComponent* AOwner)
    : TControl(AOwner, new QPlainTextEdit, OwnWindowColor),
      memo_(static_cast<QPlainTextEdit*>(Widget())),
      text_(memo_, [this] { return memo_->toPlainText(); }, [this](const String& text) { memo_->setPlainText(text); })
{
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than a line is broken inside, since there is no horizontal scroll bar to reach
    // its end.
    memo_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab character.
    memo_->setTabChangesFocus(true);
    // Mouse events over the text arrive at the viewport, not at the memo widget itself.
    RaiseClickFrom(memo_->viewport(), memo_);
}

void TMemo::SetText(const String& text)
{
    String lines = text;
    // CR LF must be replaced before the lone CR: in the other order "a\r\nb" would become
    // "a\n\nb", with an empty line in between.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text_.Set(lines);
}

TTrackBar::TTrackBar(TComponent* AOwner) : TControl(AOwner, new QSlider(Qt::Horizontal), OwnButtonFaceColor)
{
    slider_ = static_cast<QSlider*>(Widget());
    slider_->setRange(0, 10);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    slider_->setSingleStep(1);
    slider_->setPageStep(2);
    // Fires only when the value really changes, by the user or by the program. Qt keeps the value
    // in range, so with Max 10, SetPosition(15) gives 10. Lowering Max can fire it too: at
    // position 8, SetMax(5) moves the slider to 5.
    QObject::connect(slider_, &QSlider::valueChanged, slider_,
                     [this] { Application->Dispatch(OnChange, this); });
}

int TTrackBar::Position() const { return slider_->value(); }
void TTrackBar::SetPosition(int position) { slider_->setValue(position); }
int TTrackBar::Max() const { return slider_->maximum(); }
void TTrackBar::SetMax(int max) { slider_->setMaximum(max); }

void TTrackBar::SetStoredProperty(std::string_view property, int value)
{
    // Names other than Max are left to the base class.
    if (property == "Max")
        SetMax(value);
    else
        TControl::SetStoredProperty(property, value);
}

// Returns a reference to the handler itself, so a caller can assign to it.
TNotifyEvent& TTrackBar::Event(TEvent event)
{
    return event == TEvent::OnChange ? OnChange : TControl::Event(event);
}

TProgressBar::TProgressBar(TComponent* AOwner) : TControl(AOwner, new QProgressBar, OwnButtonFaceColor)
{
    bar_ = static_cast<QProgressBar*>(Widget());
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setFocusPolicy(Qt::NoFocus);
}

void TProgressBar::SetPosition(int position)
{
    // The position is kept as given and only the bar is clamped: after SetPosition(150),
    // Position() returns 150 while the bar stands full at 100. Without the clamp, QProgressBar
    // would ignore the value and go on showing the old one.
    position_ = position;
    bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
}

int TProgressBar::Min() const { return bar_->minimum(); }
int TProgressBar::Max() const { return bar_->maximum(); }
