#include "kernel/ClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

ClickFilter::ClickFilter(QWidget* target, std::function<void()> onClick)
    : QObject(target), target_(target), onClick_(std::move(onClick))
{
    target->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != target_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressed_ = true;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && pressed_) {
            pressed_ = false;
            // A copy runs: the click may free the control and detach this filter.
            if (const auto onClick = onClick_; onClick && target_->rect().contains(mouse->position().toPoint()))
                onClick();
        }
        break;
    }
    default:
        break;
    }
    return false; // the control still handles the mouse as usual
}
