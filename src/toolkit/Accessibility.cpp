#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QObject>

namespace {

QAccessibleInterface* AccessibleOfOwnKind(const QString&, QObject* object)
{
    auto* kind = dynamic_cast<AccessibleKind*>(object);
    return kind ? kind->CreateAccessible() : nullptr;
}

} // namespace

void InstallAccessibleKinds()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(AccessibleOfOwnKind);
    installed = true;
}
