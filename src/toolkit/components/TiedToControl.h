#pragma once
// A widget, or an object living on a widget, that calls back into its control. A control's widget
// may outlive the control (it is deleted once the event loop is back), so the control cuts every
// such tie as it goes, before anything else can reach it.

class TiedToControl {
public:
    virtual ~TiedToControl() = default;
    // From now on the control is gone: no call may reach it.
    virtual void Detach() = 0;
};
