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
// puts the announcement rule (Announcements.h) in front of every accessibility update, with what it
// lets through said for a screen reader where the system needs it (Speaker.h): called again, in front
// of an update handler installed since (a test's).
void InstallOwnAccessibles();
