#pragma once
// Where the layer's edits and memos meet the clipboard: a paste with nothing to paste is refused
// before Qt's text controls see it. An empty clipboard offers data in no format at all (X11 and
// Windows alike), and the text control of Qt 6.4.2 (Debian 12's) asks for the first of those formats
// without asking whether there is one: a memo pasted into from an empty clipboard reads memory at
// address zero (tst_paste on X11 shows it). A line edit would replace its selection with nothing.
// The gate can go once no Qt the program is built with has the fault: Debian 12's is the oldest today,
// and tst_paste_x11 and tst_paste_windows, run without the gate, tell whether a newer one still has it.

#include <QObject>

class QMimeData;
class QWidget;

// Whether data offered for a paste or a drop would bring any text into an edit or a memo.
bool BringsText(const QMimeData* offered);

// A line edit has no gate of its own for pasted data (a memo has: MemoWidget, ClassicWidgets.h): on
// the widget that takes its keys or its mouse, a paste key (Ctrl+V, Shift+Insert, …) or a middle click
// whose clipboard holds no text is refused. Qt's own context menu offers Paste only while the
// clipboard holds text. The filter is owned by editor.
class EmptyPasteFilter : public QObject {
public:
    explicit EmptyPasteFilter(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
