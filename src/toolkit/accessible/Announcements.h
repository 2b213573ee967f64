#pragma once
// What a screen reader is told of the program's own changes to a widget.

#include <QObject>

class QAccessibleEvent;

// While it lives, what the program does to the widget reaches the screen but is not announced:
// a screen reader meets the text as it stands when the focus reaches the widget or when it asks.
// An edit whose text the program sets ten times a second would otherwise be spoken ten fragments a
// second (Qt tells of every change, on X11 as text-changed events over AT-SPI, on Windows as UI
// Automation's text-changed and selection-changed events). What the learner types is announced as ever.
class Unannounced {
public:
    explicit Unannounced(QObject* widget);
    ~Unannounced();
    Unannounced(const Unannounced&) = delete;
    Unannounced& operator=(const Unannounced&) = delete;

private:
    QObject* widget_;
};

// Puts the rule above in front of Qt's accessibility updates: each it lets through is handed to
// listener, then goes on to the update handler installed before (a test's), or else to the platform's
// assistive-technology bridge. (InstallOwnAccessibles, Accessibility.h, calls it.)
void InstallAnnouncementRule(void (*listener)(QAccessibleEvent* event));
