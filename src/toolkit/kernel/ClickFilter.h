#pragma once
// A click as classic components know it: the left button pressed and released inside the control.
// Focus that arrives by the keyboard, the mouse or the window system is no click.

#include "components/TiedToControl.h"

#include <QObject>
#include <functional>

class QWidget;

class ClickFilter : public QObject, public TiedToControl {
public:
    // Watches target's mouse events. The filter is owned by target.
    ClickFilter(QWidget* target, std::function<void()> onClick);
    // Clicks are no longer reported: the control is gone.
    void Detach() override { onClick_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};
