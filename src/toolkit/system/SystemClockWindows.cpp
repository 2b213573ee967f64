#include "kernel/SystemClock.h"

#include <QWinEventNotifier>
#include <windows.h>

#include <mmsystem.h>

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// A periodic waitable timer. QWinEventNotifier waits for it on a thread of the system's thread pool:
// when a period elapses, that wait ends, which resets the timer, and the pool's callback posts one
// event to the window's thread. The notifier emits activated when the event loop delivers the event,
// and only then waits again; a period that elapses before that leaves the timer signalled, so the next
// wait ends at once. Periods that pass while the window is busy thus come as one tick.
//
// An ordinary waitable timer wakes its waiter only at the system's timer resolution, 15.6 ms unless a
// program asks for 1 ms; a high-resolution one needs no such request. The request costs laptops their
// battery, so it is made only for an ordinary timer, and only while the timer runs.
class WaitableTimerClock : public SystemClock {
public:
    WaitableTimerClock(HANDLE timer, bool highResolution, std::function<void()> tick)
        : timer_(timer), highResolution_(highResolution), notifier_(std::make_unique<QWinEventNotifier>(timer)),
          tick_(std::move(tick))
    {
        notifier_->setEnabled(false);
        QObject::connect(notifier_.get(), &QWinEventNotifier::activated, [this] { tick_(); });
    }

    ~WaitableTimerClock() override
    {
        notifier_.reset(); // before its handle goes
        CancelWaitableTimer(timer_);
        CloseHandle(timer_);
        LowerResolution();
    }

    WaitableTimerClock(const WaitableTimerClock&) = delete;
    WaitableTimerClock& operator=(const WaitableTimerClock&) = delete;

    bool Start(int milliseconds) override
    {
        LARGE_INTEGER firstTick{};
        firstTick.QuadPart = -10000LL * milliseconds; // relative, in 100 ns
        if (!highResolution_ && !resolutionRaised_)
            resolutionRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
        if (!SetWaitableTimer(timer_, &firstTick, LONG(milliseconds), nullptr, nullptr, FALSE))
            return false;
        notifier_->setEnabled(true);
        return true;
    }

    bool Stop() override
    {
        LowerResolution();
        if (!CancelWaitableTimer(timer_))
            return false;
        notifier_->setEnabled(false);
        return true;
    }

private:
    void LowerResolution()
    {
        if (resolutionRaised_)
            timeEndPeriod(1);
        resolutionRaised_ = false;
    }

    HANDLE timer_;
    bool highResolution_;
    bool resolutionRaised_ = false;
    std::unique_ptr<QWinEventNotifier> notifier_;
    std::function<void()> tick_;
};

} // namespace

std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()> tick)
{
    // High resolution where the system has it (Windows 10 1803 on), else an ordinary timer.
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    const bool highResolution = timer != nullptr;
    if (!timer)
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    if (!timer)
        return nullptr;
    return std::make_unique<WaitableTimerClock>(timer, highResolution, std::move(tick));
}
