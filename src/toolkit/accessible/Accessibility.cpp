/*
 * Connects the program's widgets to Qt's accessibility: a factory asks a widget for its own
 * interface, and a value widget's interface answers for its value itself, leaving other requests
 * to QAccessibleWidget.
 */
#include "accessible/Accessibility.h"

#include "accessible/Announcements.h"
#include "accessible/Speaker.h"

#include <QAccessible>

namespace {

QAccessibleInterface* OwnAccessibleOf(const QString&, QObject* object)
{
    auto* kind = dynamic_cast<WidgetWithOwnAccessible*>(object);
    // Null sends Qt on to its other ways of finding an interface.
    return kind ? kind->CreateAccessible() : nullptr;
}

} // namespace

void* AccessibleValueWidget::interface_cast(QAccessible::InterfaceType type)
{
    // The cast selects the value base's address, which the bare pointer must carry.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleValueWidget::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Value ? ValueText() : QAccessibleWidget::text(kind);
}

void InstallOwnAccessibles()
{
    static bool factoryInstalled = false;
    if (!factoryInstalled)
        QAccessible::installFactory(OwnAccessibleOf);
    factoryInstalled = true;
    InstallAnnouncementRule(SpeakAbout);
}
