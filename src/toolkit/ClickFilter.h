#pragma once
// A click as classic components know it: the left button pressed and released inside the control.

#include <QObject>
#include <functional>

class QWidget;

class ClickFilter : public QObject {
public:
    // Watches target's mouse events; the filter is owned by target.
    ClickFilter(QWidget* target, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};
