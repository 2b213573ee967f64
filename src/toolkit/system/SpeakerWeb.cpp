#include "accessible/Speaker.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <emscripten/val.h>

namespace {

// Whether what has the focus takes the learner's typing: the page's mirror of what is said
// (accessibility.js) then shows itself as a text field, so that a screen reader leaves the letters to
// the program instead of taking them as its own commands.
bool FocusTakesTyping()
{
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QGuiApplication::focusObject());
    return focused && (focused->role() == QAccessible::EditableText || focused->role() == QAccessible::SpinBox);
}

} // namespace

// The page's polite live region (id "spoken"): a screen reader reads out what is added to it when it
// is free. Each utterance is a new paragraph in place of those before, so that the same words said
// twice (the same value reached again) are read twice; what is said in one turn of the event loop
// stays side by side (an error box's message, then its button), so that none is taken away unread.
Speaker SystemSpeaker()
{
    return [](const QString& utterance) {
        static bool sameTurn = false;
        const emscripten::val document = emscripten::val::global("document");
        emscripten::val region = document.call<emscripten::val>("getElementById", std::string("spoken"));
        if (region.isNull() || region.isUndefined())
            return;
        emscripten::val paragraph = document.call<emscripten::val>("createElement", std::string("p"));
        paragraph.set("textContent", utterance.toStdString());
        if (FocusTakesTyping())
            paragraph.call<void>("setAttribute", std::string("data-typed-into"), std::string(""));
        if (sameTurn) {
            region.call<void>("append", paragraph);
            return;
        }
        region.call<void>("replaceChildren", paragraph);
        sameTurn = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { sameTurn = false; }, Qt::QueuedConnection);
    };
}
