#include "toolkit/SystemClock.h"

#include <QWinEventNotifier>
#include <windows.h>

#include <mmsystem.h>

namespace {

// Windows wakes waiting threads every 15.6 ms unless a program asks for finer steps; raised with
// the first clock and given back when the program ends.
void RaiseTimerResolutionForTheProgram()
{
    static const struct Resolution {
        Resolution() { timeBeginPeriod(1); }
        ~Resolution() { timeEndPeriod(1); }
    } raised;
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// A periodic waitable timer that resets itself when the event loop's wait sees it; periods that
// elapse while the window is busy leave it signalled once.
class WaitableTimerClock : public SystemClock {
public:
    WaitableTimerClock(HANDLE timer, std::function<void()> tick)
        : timer_(timer), notifier_(std::make_unique<QWinEventNotifier>(timer)), tick_(std::move(tick))
    {
        notifier_->setEnabled(false);
        QObject::connect(notifier_.get(), &QWinEventNotifier::activated, [this] { tick_(); });
    }

    ~WaitableTimerClock() override
    {
        notifier_.reset(); // before its handle goes
        CancelWaitableTimer(timer_);
        CloseHandle(timer_);
    }

    WaitableTimerClock(const WaitableTimerClock&) = delete;
    WaitableTimerClock& operator=(const WaitableTimerClock&) = delete;

    bool Start(int milliseconds) override
    {
        LARGE_INTEGER firstTick{};
        firstTick.QuadPart = -10000LL * milliseconds; // relative, in 100 ns
        if (!SetWaitableTimer(timer_, &firstTick, LONG(milliseconds), nullptr, nullptr, FALSE))
            return false;
        notifier_->setEnabled(true);
        return true;
    }

    bool Stop() override
    {
        if (!CancelWaitableTimer(timer_))
            return false;
        notifier_->setEnabled(false);
        return true;
    }

private:
    HANDLE timer_;
    std::unique_ptr<QWinEventNotifier> notifier_;
    std::function<void()> tick_;
};

} // namespace

std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()> tick)
{
    // High resolution where the system has it (Windows 10 1803 on), else an ordinary timer, which the
    // raised resolution makes fine enough.
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!timer)
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    if (!timer)
        return nullptr;
    RaiseTimerResolutionForTheProgram();
    return std::make_unique<WaitableTimerClock>(timer, std::move(tick));
}
