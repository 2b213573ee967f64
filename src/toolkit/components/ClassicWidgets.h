#pragma once
// The Qt widgets under the control kinds, where Qt's own behave or look unlike the classic ones.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Classic check boxes and radio buttons react to a click anywhere in their rectangle,
// not only on the mark and the caption; so a click beside the caption stays theirs.
template <class Button>
class WholeRectButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// QPushButton::setText tells assistive technology of a new name at every change, even where the button's
// accessible name is fixed; a running caption changes ten times a second. So a button with a fixed name
// paints its caption itself.
class CaptionButton : public QPushButton {
public:
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

// A group box drawn the classic way: an etched frame whose top line runs through the middle of the
// caption, which stands in a gap of that line near its left end; inside, nothing but the box's colour.
// Children stored at y = 16 then stand below the frame's top line.
class ClassicGroupBox : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override;
};

// A label that sizes itself to its caption whenever the caption or the font changes.
class AutoSizeLabel : public QLabel {
public:
    AutoSizeLabel() { setTextFormat(Qt::PlainText); }
    void SetCaption(const QString& caption);
    void AdjustToCaption() { resize(sizeHint()); }

protected:
    void changeEvent(QEvent* event) override;
};

// A memo's widget. Whatever a paste, a middle click or a drop brings a memo comes in through one
// gate, which turns away data without text (Paste.h says why): also a paste from a context menu opened
// while the clipboard still held text.
class MemoWidget : public QPlainTextEdit {
protected:
    void insertFromMimeData(const QMimeData* source) override;
};
