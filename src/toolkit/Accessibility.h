#pragma once
// What assistive technology learns of our own widget kinds (the window, the gauge, the spin edit,
// images): each such widget makes its accessible interface itself.

#include <QAccessibleWidget>

class WidgetWithOwnAccessible {
public:
    virtual ~WidgetWithOwnAccessible() = default;
    // A new interface for this widget; Qt owns and caches it.
    virtual QAccessibleInterface* CreateAccessible() = 0;
};

// A widget whose value a screen reader reads: current value, range and the value as text.
class AccessibleValueWidget : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    QVariant minimumStepSize() const override { return 1; }

protected:
    virtual QString ValueText() const = 0;
};

// Lets Qt ask widgets that build their own accessible interface for it, before its own defaults, and
// routes every accessibility update through the rule below.
void InstallOwnAccessibles();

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

// Puts the rule above in front of Qt's updates again: they go on to the update handler installed before
// (a test's), or else to the platform's assistive-technology bridge.
void InstallAnnouncementRule();
