#include "toolkit/Timer.h"

#include "toolkit/Application.h"

#include <QTimer>

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>())
{
    // Short intervals need the precise kind; Qt drops ticks it cannot deliver instead of bunching them.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(1000);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Application->Dispatch(OnTimer, this); });
    Restart();
}

TTimer::~TTimer() = default;

int TTimer::Interval() const { return timer_->interval(); }

void TTimer::SetInterval(int milliseconds)
{
    timer_->setInterval(std::max(0, milliseconds));
    Restart();
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Restart();
}

// An interval of 0 means the timer does not run.
void TTimer::Restart()
{
    if (enabled_ && timer_->interval() > 0)
        timer_->start();
    else
        timer_->stop();
}

TNotifyEvent& TTimer::Event(TEvent event)
{
    return event == TEvent::OnTimer ? OnTimer : TComponent::Event(event);
}

void TTimer::SetStoredProperty(std::string_view property, int value)
{
    if (property == "Interval")
        SetInterval(value);
    else
        TComponent::SetStoredProperty(property, value);
}
