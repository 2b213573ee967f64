#include "components/Paste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

bool BringsText(const QMimeData* offered)
{
    return offered && offered->hasText() && !offered->text().isEmpty();
}

namespace {

bool ClipboardHoldsText(QClipboard::Mode mode)
{
    return BringsText(QGuiApplication::clipboard()->mimeData(mode));
}

// The clipboard a key or a button would paste from, as Qt's line edit chooses it: Ctrl+Shift+Insert
// and the middle button paste what is selected, where the system has a selection of its own (X11).
std::optional<QClipboard::Mode> PastedFrom(const QEvent* event)
{
    const bool selectionToo = QGuiApplication::clipboard()->supportsSelection();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste))
            return std::nullopt;
        const bool selection = selectionToo && key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return selection ? QClipboard::Selection : QClipboard::Clipboard;
    }
    if (event->type() == QEvent::MouseButtonRelease && selectionToo &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return QClipboard::Selection;
    return std::nullopt;
}

} // namespace

EmptyPasteFilter::EmptyPasteFilter(QWidget* editor) : QObject(editor)
{
    editor->installEventFilter(this);
}

bool EmptyPasteFilter::eventFilter(QObject*, QEvent* event)
{
    const auto mode = PastedFrom(event);
    if (!mode || ClipboardHoldsText(*mode))
        return false;
    event->accept();
    return true;
}
