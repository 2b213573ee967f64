#include "toolkit/Timer.h"

#include "toolkit/Dispatch.h"
#include "components/StoredProperties.h"
#include "kernel/SystemClock.h"

#include <QTimer>

namespace {
TTimer::ClockKind requestedClock = TTimer::ClockKind::Kernel;
}

// Calls tick once per elapsed period; periods that pass while the window is busy are dropped,
// so the number of ticks is what counts, not the time gone by.
class TTimer::Clock {
public:
    Clock(ClockKind kind, std::function<void()> tick) : tick_(std::move(tick))
    {
        if (kind == ClockKind::Kernel)
            system_ = MakeSystemClock([this] { tick_(); });
        if (!system_)
            UseEventLoopTimer();
    }

    // The clocks it hands out call back into this object.
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    Clock(Clock&&) = delete;
    Clock& operator=(Clock&&) = delete;

    ClockKind Kind() const { return system_ ? ClockKind::Kernel : ClockKind::EventLoop; }

    void Start(int milliseconds)
    {
        if (system_ && !system_->Start(milliseconds))
            FallBackToEventLoop();
        if (fallback_)
            fallback_->start(milliseconds);
    }

    void Stop()
    {
        if (system_ && !system_->Stop())
            FallBackToEventLoop(); // closing the clock stops it
        if (fallback_)
            fallback_->stop();
    }

private:
    void UseEventLoopTimer()
    {
        fallback_ = std::make_unique<QTimer>();
        fallback_->setTimerType(Qt::PreciseTimer);
        QObject::connect(fallback_.get(), &QTimer::timeout, [this] { tick_(); });
    }

    // A system clock that refuses a schedule is not used again.
    void FallBackToEventLoop()
    {
        system_.reset();
        UseEventLoopTimer();
    }

    std::unique_ptr<SystemClock> system_;
    std::unique_ptr<QTimer> fallback_;
    std::function<void()> tick_;
};

void TTimer::SetClockKind(ClockKind kind)
{
    requestedClock = kind;
}

TTimer::ClockKind TTimer::RunningClock() const
{
    return clock_->Kind();
}

// The stored settings of every TTimer.
const StoredProperties* TTimer::StoredPropertiesOfKind() const
{
    static const StoredPropertyTable<TTimer> table{{"Interval", &TTimer::SetInterval}};
    return &table;
}

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner), clock_(std::make_unique<Clock>(requestedClock, [this] { Dispatch(OnTimer, this); }))
{
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int milliseconds)
{
    interval_ = std::max(0, milliseconds);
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
    if (enabled_ && interval_ > 0)
        clock_->Start(interval_);
    else
        clock_->Stop();
}

TNotifyEvent& TTimer::Event(TEvent event)
{
    return event == TEvent::OnTimer ? OnTimer : TComponent::Event(event);
}
