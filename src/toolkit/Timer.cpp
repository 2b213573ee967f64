#include "toolkit/Timer.h"

#include "toolkit/Dispatch.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace {
TTimer::ClockKind requestedClock = TTimer::ClockKind::Kernel;
}

// Calls tick once per elapsed period; periods that pass while the window is busy are dropped,
// so the number of ticks is what counts, not the time gone by.
class TTimer::Clock {
public:
    Clock(ClockKind kind, std::function<void()> tick) : tick_(std::move(tick))
    {
#ifdef Q_OS_LINUX
        // The kernel keeps the schedule: a 1 ms clock really ticks close to 1000 times a second,
        // where Qt's own timers lose about a tenth of such ticks to the event loop's rounding.
        if (kind == ClockKind::Kernel)
            fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ >= 0) {
            notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
            notifier_->setEnabled(false);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
                if (Drain())
                    tick_();
            });
            return;
        }
#endif
        UseEventLoopTimer();
    }

    ~Clock() { CloseKernelClock(); }

    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    ClockKind Kind() const { return fallback_ ? ClockKind::EventLoop : ClockKind::Kernel; }

    void Start(int milliseconds)
    {
#ifdef Q_OS_LINUX
        if (!fallback_) {
            const timespec period{milliseconds / 1000, long(milliseconds % 1000) * 1000000L};
            const itimerspec schedule{period, period};
            if (timerfd_settime(fd_, 0, &schedule, nullptr) == 0) {
                notifier_->setEnabled(true);
                return;
            }
            FallBackToEventLoop();
        }
#endif
        fallback_->start(milliseconds);
    }

    void Stop()
    {
        if (fallback_) {
            fallback_->stop();
            return;
        }
#ifdef Q_OS_LINUX
        const itimerspec disarmed{};
        if (timerfd_settime(fd_, 0, &disarmed, nullptr) != 0) {
            FallBackToEventLoop(); // closing the clock stops it
            return;
        }
        notifier_->setEnabled(false);
        Drain();
#endif
    }

private:
    void UseEventLoopTimer()
    {
        fallback_ = std::make_unique<QTimer>();
        fallback_->setTimerType(Qt::PreciseTimer);
        QObject::connect(fallback_.get(), &QTimer::timeout, [this] { tick_(); });
    }

    // A kernel clock that the kernel refuses to set is not used again.
    void FallBackToEventLoop()
    {
        CloseKernelClock();
        UseEventLoopTimer();
    }

    void CloseKernelClock()
    {
#ifdef Q_OS_LINUX
        notifier_.reset();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
#endif
    }

#ifdef Q_OS_LINUX
    // Reads the elapsed periods; false when none has elapsed (the clock was stopped meanwhile).
    bool Drain()
    {
        std::uint64_t expirations = 0;
        return ::read(fd_, &expirations, sizeof expirations) == sizeof expirations && expirations > 0;
    }

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
#endif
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

void TTimer::SetStoredProperty(std::string_view property, int value)
{
    if (property == "Interval")
        SetInterval(value);
    else
        TComponent::SetStoredProperty(property, value);
}
