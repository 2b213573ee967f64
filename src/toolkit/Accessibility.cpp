/*
 * Stands between Qt and the platform's assistive technology: a factory lets widgets supply their
 * own interfaces, and an update handler drops events of widgets on a shared list. Other events go
 * to SpeakAbout first and then to the handler installed before, or to the bridge.
 */
#include "Accessibility.h"

#include "Spoken.h"

#include <QAccessible>
#include <QObject>
#include <algorithm>
#include <vector>

namespace {

// Holds one entry per living Unannounced, so a widget listed twice stays silent until both are
// gone.
std::vector<QObject*> unannounced;
QAccessible::UpdateHandler updatesBeneath = nullptr;

void AnnounceUnlessUnannounced(QAccessibleEvent* event)
{
    if (std::find(unannounced.begin(), unannounced.end(), event->object()) != unannounced.end())
        return;
    SpeakAbout(event);
    if (updatesBeneath) {
        updatesBeneath(event);
    } else {
        // With no handler installed, Qt hands the update to the platform's assistive-technology bridge
        // itself: so through Qt's public interface only, and the program keeps to Qt's stable ABI.
        QAccessible::installUpdateHandler(nullptr);
        // With this handler still installed, the call would come straight back here without end.
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(AnnounceUnlessUnannounced);
    }
}

QAccessibleInterface* OwnAccessibleOf(const QString&, QObject* object)
{
    auto* kind = dynamic_cast<WidgetWithOwnAccessible*>(object);
    // A null result leaves the object to Qt's other factories and defaults.
    return kind ? kind->CreateAccessible() : nullptr;
}

} // namespace

void* AccessibleValueWidget::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the value interface is a second base, at another address than this.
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
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(OwnAccessibleOf);
        InstallAnnouncementRule();
    }
    installed = true;
}

Unannounced::Unannounced(QObject* widget) : widget_(widget)
{
    unannounced.push_back(widget);
}

Unannounced::~Unannounced()
{
    unannounced.erase(std::find(unannounced.begin(), unannounced.end(), widget_));
}

void InstallAnnouncementRule()
{
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(AnnounceUnlessUnannounced);
    // On a repeated install the handler before is this one; storing it would make it call itself
    // forever.
    if (before != AnnounceUnlessUnannounced)
        updatesBeneath = before;
}
