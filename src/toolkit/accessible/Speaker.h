#pragma once
// What a screen reader says where the system's bridge to it tells too little. In the browser the
// reader speaks what has the page's focus, and the whole window is one element of the page: so the
// window says itself, in the page's polite live region, what a desktop screen reader says from the
// platform's bridge — a control's name, role, state and hint when the focus reaches it, the focused
// control's new state or value, what the learner types, the first line of a text shown in a pane.
// On the desktop nothing is said here: the bridge tells the reader all of it.

#include <QString>
#include <functional>

class QAccessibleEvent;
class QObject;

using Speaker = std::function<void(const QString& utterance)>;

// The system's own speaker: the page's live region in the browser, none on the desktop.
Speaker SystemSpeaker();

// Puts speaker in place of the current one (none turns speech off) and returns the one before.
Speaker InstallSpeaker(Speaker speaker);

// Says what the update means to a listener, if anything (the announcement rule hands over every
// update it lets through: InstallOwnAccessibles, Accessibility.h).
void SpeakAbout(QAccessibleEvent* event);

// Says that widget now shows text: its name and the text's first line.
void SpeakShownText(QObject* widget, const QString& text);
