#include "accessible/Announcements.h"

#include <QAccessible>
#include <algorithm>
#include <vector>

namespace {

std::vector<QObject*> unannounced;
QAccessible::UpdateHandler updatesBeneath = nullptr;
void (*listener)(QAccessibleEvent*) = nullptr;

void AnnounceUnlessUnannounced(QAccessibleEvent* event);

// Qt hands an update to the platform's assistive-technology bridge itself only while no handler is
// installed: the rule steps aside for that one call, and is back in front however the call ends.
class RuleSteppedAside {
public:
    RuleSteppedAside() { QAccessible::installUpdateHandler(nullptr); }
    ~RuleSteppedAside() { QAccessible::installUpdateHandler(AnnounceUnlessUnannounced); }
    RuleSteppedAside(const RuleSteppedAside&) = delete;
    RuleSteppedAside& operator=(const RuleSteppedAside&) = delete;
};

void AnnounceUnlessUnannounced(QAccessibleEvent* event)
{
    if (std::find(unannounced.begin(), unannounced.end(), event->object()) != unannounced.end())
        return;
    if (listener)
        listener(event);
    if (updatesBeneath) {
        updatesBeneath(event);
    } else {
        // Through Qt's public interface only: the program keeps to Qt's stable ABI.
        const RuleSteppedAside aside;
        QAccessible::updateAccessibility(event);
    }
}

} // namespace

Unannounced::Unannounced(QObject* widget) : widget_(widget)
{
    unannounced.push_back(widget);
}

Unannounced::~Unannounced()
{
    unannounced.erase(std::find(unannounced.begin(), unannounced.end(), widget_));
}

void InstallAnnouncementRule(void (*listenerOfUpdates)(QAccessibleEvent* event))
{
    listener = listenerOfUpdates;
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(AnnounceUnlessUnannounced);
    if (before != AnnounceUnlessUnannounced)
        updatesBeneath = before;
}
