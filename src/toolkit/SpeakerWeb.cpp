#include "Spoken.h"

#include <emscripten/val.h>

// The page's polite live region (id "spoken"): a screen reader reads out what is added to it when it
// is free. Each utterance is a new paragraph in place of the last, so that the same words said twice
// (the same value reached again) are read twice.
Speaker SystemSpeaker()
{
    return [](const QString& utterance) {
        const emscripten::val document = emscripten::val::global("document");
        emscripten::val region = document.call<emscripten::val>("getElementById", std::string("spoken"));
        if (region.isNull() || region.isUndefined())
            return;
        emscripten::val paragraph = document.call<emscripten::val>("createElement", std::string("p"));
        paragraph.set("textContent", utterance.toStdString());
        region.call<void>("replaceChildren", paragraph);
    };
}
