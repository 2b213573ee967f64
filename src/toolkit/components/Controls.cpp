/*
 * Wraps Qt widgets as the toolkit's standard controls. A constructor hands its new widget to
 * TControl, keeps a typed pointer to it and, where the control raises events, ties them to the
 * widget's signals or mouse clicks; connections use Context() as receiver, so they end when the
 * control goes. The text of labels, edits, push buttons and memos passes through a DeferredText: a
 * setter stores it and queues a single write, and a getter returns the stored text until that
 * write has run. Other captions and values go straight to the widget.
 */
#include "toolkit/Controls.h"

#include "toolkit/Dispatch.h"
#include "accessible/Announcements.h"
#include "components/ClassicWidgets.h"
#include "components/DeferredText.h"
#include "components/Paste.h"
#include "accessible/Speaker.h"
#include "components/StoredProperties.h"
#include "text/TextFile.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>

TLabel::TLabel(TComponent* AOwner)
    : TControl(AOwner, new AutoSizeLabel, FollowsParentColor),
      label_(static_cast<AutoSizeLabel*>(Widget())),
      caption_(std::make_unique<DeferredText>(Context(), [this] { return label_->text(); },
                                              [this](const String& caption) { label_->SetCaption(caption); }))
{
    RaiseClickFrom(label_);
}

TLabel::~TLabel() = default;
String TLabel::Caption() const { return caption_->Get(); }
void TLabel::SetCaption(const String& caption) { caption_->Set(caption); }

// The size follows the caption, so reading it brings the caption in first.
int TLabel::Width() const
{
    caption_->Flush();
    return TControl::Width();
}

int TLabel::Height() const
{
    caption_->Flush();
    return TControl::Height();
}

// Takes only the position: the width and height passed in are ignored, because a label is as large
// as its caption. The flush comes before the adjustment, which would otherwise measure the old
// caption.
void TLabel::SetBounds(int left, int top, int, int)
{
    label_->move(left, top);
    caption_->Flush();
    label_->AdjustToCaption();
}

TEdit::TEdit(TComponent* AOwner)
    : TControl(AOwner, new QLineEdit, OwnWindowColor),
      edit_(static_cast<QLineEdit*>(Widget())),
      text_(std::make_unique<DeferredText>(Context(), [this] { return edit_->text(); },
                                           [this](const String& text) {
                                               // Stays alive to the end of the lambda, so it spans
                                               // the whole setText call below.
                                               const Unannounced quiet(edit_);
                                               edit_->setText(text);
                                           }))
{
    new EmptyPasteFilter(edit_);
    RaiseClickFrom(edit_);
}

TEdit::~TEdit() = default;
String TEdit::Text() const { return text_->Get(); }
void TEdit::SetText(const String& text) { text_->Set(text); }

TButton::TButton(TComponent* AOwner)
    : TControl(AOwner, new CaptionButton, OwnButtonFaceColor),
      button_(static_cast<CaptionButton*>(Widget())),
      caption_(std::make_unique<DeferredText>(Context(), [this] { return button_->Caption(); },
                                              [this](const String& text) { button_->SetCaption(text); }))
{
    // Qt emits clicked for the keyboard as well as the mouse, so the click is taken from the
    // signal and not from a mouse filter.
    QObject::connect(button_, &QPushButton::clicked, Context(), [this] { Click(); });
}

TButton::~TButton() = default;
String TButton::Caption() const { return caption_->Get(); }
void TButton::SetCaption(const String& caption) { caption_->Set(caption); }

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new ClassicGroupBox, FollowsParentColor)
{
    box_ = static_cast<QGroupBox*>(Widget());
    RaiseClickFrom(box_);
}

String TGroupBox::Caption() const { return box_->title(); }
void TGroupBox::SetCaption(const String& caption) { box_->setTitle(caption); }

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button)
    : TControl(AOwner, button, FollowsParentColor), button_(button)
{
}

String TButtonControl::Caption() const { return button_->text(); }
void TButtonControl::SetCaption(const String& caption) { button_->setText(caption); }
bool TButtonControl::Checked() const { return button_->isChecked(); }
// A change made here emits toggled just as a user's click does, so the program's own call can
// raise OnClick. Setting the state the button already has emits nothing.
void TButtonControl::SetChecked(bool checked) { button_->setChecked(checked); }

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner, new WholeRectButton<QRadioButton>)
{
    // Choosing one radio button of a group toggles two: the old one goes off and the new one goes
    // on. Only the one going on counts as a click.
    QObject::connect(Button(), &QAbstractButton::toggled, Context(), [this](bool chosen) {
        if (chosen)
            Click();
    });
}

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner, new WholeRectButton<QCheckBox>)
{
    // Both directions count as a click here, checking and unchecking.
    QObject::connect(Button(), &QAbstractButton::toggled, Context(), [this] { Click(); });
}

TMemo::TMemo(TComponent* AOwner)
    : TControl(AOwner, new MemoWidget, OwnWindowColor),
      memo_(static_cast<QPlainTextEdit*>(Widget())),
      text_(std::make_unique<DeferredText>(Context(), [this] { return memo_->toPlainText(); },
                                           [this](const String& text) { memo_->setPlainText(text); }))
{
    // Qt's plain-text edit already wraps words at the widget's width, as a classic memo does.
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab.
    memo_->setTabChangesFocus(true);
    // In a Qt scroll area the mouse events arrive at the viewport, not at the edit itself, so the
    // click is watched for there.
    RaiseClickFrom(memo_->viewport());
}

TMemo::~TMemo() = default;
String TMemo::Text() const { return text_->Get(); }

// Brings all line breaks to \n, the form toPlainText() returns, so Text() reads the same before
// and after the deferred write. The pair \r\n must be replaced first, or it would end up as two
// breaks: "a\r\nb\rc" becomes "a\nb\nc".
void TMemo::SetText(const String& text)
{
    String lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text_->Set(lines);
}

void TStrings::LoadFromFile(const String& FileName)
{
    memo_.SetText(ReadTextFile(FileName));
    // Text() already returns the new text here, although the widget itself receives it only at the
    // next turn of the event loop.
    SpeakShownText(memo_.Widget(), memo_.Text());
}

// The stored settings of every TTrackBar.
const StoredProperties* TTrackBar::StoredPropertiesOfKind() const
{
    // Built at the first call and shared by all track bars. TComponent::SetStoredProperty looks
    // names up in it and throws when the table does not accept one.
    static const StoredPropertyTable<TTrackBar> table{{"Max", &TTrackBar::SetMax}};
    return &table;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TControl(AOwner, new QSlider(Qt::Horizontal), OwnButtonFaceColor)
{
    slider_ = static_cast<QSlider*>(Widget());
    slider_->setMaximum(10); // the classic track bar's, until the stored Max
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    // Page Up and Page Down move the classic track bar by 2, where Qt's slider moves by 10.
    slider_->setPageStep(2);
    QObject::connect(slider_, &QSlider::valueChanged, Context(),
                     [this] { Dispatch(OnChange, this); });
}

int TTrackBar::Position() const { return slider_->value(); }
void TTrackBar::SetPosition(int position) { slider_->setValue(position); }
int TTrackBar::Max() const { return slider_->maximum(); }
// Lowering the maximum below the current position moves the slider and so raises OnChange: at
// position 8, SetMax(5) leaves position 5.
void TTrackBar::SetMax(int max) { slider_->setMaximum(max); }

TNotifyEvent& TTrackBar::Event(TEvent event)
{
    // Other events go up the chain: TControl answers OnClick, and TComponent throws for the rest.
    return event == TEvent::OnChange ? OnChange : TControl::Event(event);
}

TProgressBar::TProgressBar(TComponent* AOwner) : TControl(AOwner, new QProgressBar, OwnButtonFaceColor)
{
    bar_ = static_cast<QProgressBar*>(Widget());
    bar_->setValue(0); // Qt's bar starts with no position at all (-1)
    bar_->setTextVisible(false);
}

// Keeps the position as given but shows it clamped. QProgressBar ignores a value outside its
// range, so on a bar of 0 to 100 an unclamped 120 would leave the old position on show; clamped,
// the bar shows full while position_ holds 120.
void TProgressBar::SetPosition(int position)
{
    position_ = position;
    bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
}

int TProgressBar::Min() const { return bar_->minimum(); }
int TProgressBar::Max() const { return bar_->maximum(); }
