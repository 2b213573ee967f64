#pragma once
// The standard control kinds, each a thin layer over one Qt widget.
// Captions and texts may be set many times in one handler (running texts, repeated loads), so what
// the program sets reaches labels, edits, buttons and memos once per turn of the event loop; reading
// them back gives what was set last.

#include "toolkit/Component.h"

#include <memory>

class DeferredText;
class AutoSizeLabel;
class QAbstractButton;
class QLineEdit;
class CaptionButton;
class QGroupBox;
class QPlainTextEdit;
class QSlider;
class QProgressBar;

// A caption that sizes itself to its text and takes no focus.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;
    String Caption() const;
    void SetCaption(const String& caption);
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    AutoSizeLabel* label_;
    std::unique_ptr<DeferredText> caption_;
};

// A one-line editable text.
class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner);
    ~TEdit() override;
    String Text() const;
    void SetText(const String& text);
    void SetStoredText(const String& text) override { SetText(text); }

private:
    QLineEdit* edit_;
    std::unique_ptr<DeferredText> text_;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner);
    ~TButton() override;
    String Caption() const;
    void SetCaption(const String& caption);
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    CaptionButton* button_;
    std::unique_ptr<DeferredText> caption_;
};

// A framed box with a caption that holds other controls.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    String Caption() const;
    void SetCaption(const String& caption);
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    QGroupBox* box_;
};

// A check box or a radio button: a caption beside a mark that is set or not.
class TButtonControl : public TControl {
public:
    String Caption() const;
    void SetCaption(const String& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    TButtonControl(TComponent* AOwner, QAbstractButton* button);
    bool NamedByItsCaption() const override { return true; }
    QAbstractButton* Button() const { return button_; }

private:
    QAbstractButton* button_;
};

// One choice among the radio buttons of the same parent; OnClick when it becomes chosen.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner);
};

// A box that is ticked or not; OnClick whenever its state flips.
class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* AOwner);
};

class TMemo;

// A memo's content seen as lines of text.
class TStrings {
public:
    explicit TStrings(TMemo& memo) : memo_(memo) {}
    // Replaces the whole content in one update with the text of the named file (ReadTextFile).
    // Raises EFOpenError or EReadError, leaving the content as it was, when the file cannot be read.
    // A screen reader that hears the window through the program itself (the browser's) is told the
    // memo's name and the first line.
    void LoadFromFile(const String& FileName);

private:
    TMemo& memo_;
};

// A multi-line editable text that wraps words and has no scroll bars.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    String Text() const;
    // Replaces the whole content at once; CR LF, a lone LF and a lone CR each end a line.
    void SetText(const String& text);
    void SetStoredText(const String& text) override { SetText(text); }
    TStrings* Lines() { return &lines_; }

private:
    QPlainTextEdit* memo_;
    std::unique_ptr<DeferredText> text_;
    TStrings lines_{*this};
};

// A horizontal slider from 0 to Max with a tick at every unit; OnChange at every new position.
class TTrackBar : public TControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    int Position() const;
    void SetPosition(int position);
    int Max() const;
    void SetMax(int max);
    TNotifyEvent& Event(TEvent event) override;
    TNotifyEvent OnChange;

protected:
    const StoredProperties* StoredPropertiesOfKind() const override;

private:
    QSlider* slider_;
};

// A bar from Min to Max; a position outside that range shows an empty or a full bar.
class TProgressBar : public TControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    int Position() const { return position_; }
    void SetPosition(int position);
    int Min() const;
    int Max() const;

private:
    QProgressBar* bar_;
    int position_ = 0;
};
