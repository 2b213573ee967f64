#pragma once
// What assistive technology learns of our own widget kinds (the window, the gauge, the spin edit,
// images): each such widget makes its accessible interface itself.

class QAccessibleInterface;

class AccessibleKind {
public:
    virtual ~AccessibleKind() = default;
    // A new interface for this widget; Qt owns and caches it.
    virtual QAccessibleInterface* CreateAccessible() = 0;
};

// Lets Qt ask widgets that are an AccessibleKind for their interface, before its own defaults.
void InstallAccessibleKinds();
