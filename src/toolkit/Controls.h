#pragma once
// The standard control kinds, each a thin layer over one Qt widget.
// Captions and texts may be set many times in one handler (running texts, repeated loads), so what
// the program sets reaches labels, edits, buttons and memos once per turn of the event loop.

#include "toolkit/Component.h"
#include "toolkit/DeferredText.h"

class AutoSizeLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QRadioButton;
class QCheckBox;
class QPlainTextEdit;
class QSlider;
class QProgressBar;

// A caption that sizes itself to its text and takes no focus.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    String Caption() const { return caption_.Get(); }
    void SetCaption(const String& caption) { caption_.Set(caption); }
    int Width() const override;
    int Height() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    AutoSizeLabel* label_;
    mutable DeferredText caption_;
};

// A one-line editable text.
class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner);
    String Text() const { return text_.Get(); }
    void SetText(const String& text) { text_.Set(text); }
    void SetStoredText(const String& text) override { SetText(text); }

private:
    QLineEdit* edit_;
    DeferredText text_;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner);
    String Caption() const { return caption_.Get(); }
    void SetCaption(const String& caption) { caption_.Set(caption); }
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    QPushButton* button_;
    DeferredText caption_;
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

// One choice among the radio buttons of the same parent; OnClick when it becomes chosen.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    String Caption() const;
    void SetCaption(const String& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    QRadioButton* radio_;
};

// A box that is ticked or not; OnClick whenever its state flips.
class TCheckBox : public TControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    String Caption() const;
    void SetCaption(const String& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    void SetStoredText(const String& text) override { SetCaption(text); }

protected:
    bool NamedByItsCaption() const override { return true; }

private:
    QCheckBox* check_;
};

// A multi-line editable text that wraps words and has no scroll bars.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* AOwner);
    String Text() const { return text_.Get(); }
    // Replaces the whole content at once; CR LF, a lone LF and a lone CR each end a line.
    void SetText(const String& text);
    void SetStoredText(const String& text) override { SetText(text); }

private:
    QPlainTextEdit* memo_;
    DeferredText text_;
};

// A horizontal slider from 0 to Max with a tick at every unit; OnChange at every new position.
class TTrackBar : public TControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    int Position() const;
    void SetPosition(int position);
    int Max() const;
    void SetMax(int max);
    void SetStoredProperty(std::string_view property, int value) override;
    TNotifyEvent& Event(TEvent event) override;
    TNotifyEvent OnChange;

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
