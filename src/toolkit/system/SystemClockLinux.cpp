/*
 * Ticks come from a timerfd that the event loop watches through a QSocketNotifier. When the
 * descriptor turns readable, the elapsed periods are read off it and tick runs once, however many
 * there were. Starting arms the timer and then enables the notifier; stopping disarms it and then
 * disables the notifier.
 */
#include "kernel/SystemClock.h"

#include <QSocketNotifier>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// The kernel's timer file descriptor: readable when periods have elapsed, and it says how many.
class TimerFdClock : public SystemClock {
public:
    TimerFdClock(int fd, std::function<void()> tick)
        : fd_(fd), notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)), tick_(std::move(tick))
    {
        notifier_->setEnabled(false);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            // The descriptor stays readable until its count is read, so without this the notifier
            // would fire again at once.
            if (Drain())
                tick_();
        });
    }

    ~TimerFdClock() override
    {
        notifier_.reset(); // before its descriptor goes
        ::close(fd_);
    }

    TimerFdClock(const TimerFdClock&) = delete;
    TimerFdClock& operator=(const TimerFdClock&) = delete;

    bool Start(int milliseconds) override
    {
        // 1500 ms becomes 1 s and 500000000 ns. A period of 0 would disarm the timer.
        const timespec period{milliseconds / 1000, long(milliseconds % 1000) * 1000000L};
        // The first value is the repeat interval, the second the delay before the first tick.
        const itimerspec schedule{period, period};
        if (timerfd_settime(fd_, 0, &schedule, nullptr) != 0)
            return false;
        notifier_->setEnabled(true);
        return true;
    }

    bool Stop() override
    {
        const itimerspec disarmed{};
        if (timerfd_settime(fd_, 0, &disarmed, nullptr) != 0)
            return false;
        notifier_->setEnabled(false);
        Drain();
        return true;
    }

private:
    // Reads the elapsed periods; false when none has elapsed (the clock was stopped meanwhile).
    bool Drain()
    {
        std::uint64_t expirations = 0;
        return ::read(fd_, &expirations, sizeof expirations) == sizeof expirations && expirations > 0;
    }

    int fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> tick_;
};

} // namespace

std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()> tick)
{
    // Non-blocking, so that a read with no period elapsed fails at once instead of holding up the
    // window's thread.
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<TimerFdClock>(fd, std::move(tick));
}
