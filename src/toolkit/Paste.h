#pragma once
// Where the layer's edits and memos meet the clipboard: a paste with nothing to paste is refused
// before Qt's text controls see it. An empty clipboard offers data in no format at all (X11 and
// Windows alike), and Qt 6.4.2's text control asks for the first of those formats without asking
// whether there is one: a memo pasted into from an empty clipboard reads memory at address zero.
// A line edit would replace its selection with nothing.

#include <QObject>
#include <QPlainTextEdit>

class QMimeData;
class QWidget;

// Whether the data would bring any text into an edit or a memo.
bool HasTextToPaste(const QMimeData* offered);

// A memo's widget. Whatever a paste, a middle click or a drop brings a memo comes in through one
// gate, which turns away data without text: also a paste from a context menu opened while the
// clipboard still held text.
class MemoWidget : public QPlainTextEdit {
protected:
    void insertFromMimeData(const QMimeData* source) override;
};

// A line edit has no such gate: on the widget that takes its keys or its mouse, a paste key
// (Ctrl+V, Shift+Insert, …) or a middle click whose clipboard holds no text is refused. Qt's own
// context menu offers Paste only while the clipboard holds text. The filter is owned by editor.
class EmptyPasteFilter : public QObject {
public:
    explicit EmptyPasteFilter(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
