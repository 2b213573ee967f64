#include "Spoken.h"

#include <QCoreApplication>
#include <emscripten/val.h>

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
        if (sameTurn) {
            region.call<void>("append", paragraph);
            return;
        }
        region.call<void>("replaceChildren", paragraph);
        sameTurn = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { sameTurn = false; }, Qt::QueuedConnection);
    };
}
