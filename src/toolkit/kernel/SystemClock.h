#pragma once
// A periodic clock that the operating system keeps and the event loop waits on: where the system has
// one, a 1 ms timer really ticks close to 1000 times a second, where Qt's own timers lose about a
// tenth of such ticks to the event loop's rounding.

#include <functional>
#include <memory>

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // Each false return means the system refused: the caller stops using the clock.
    virtual bool Start(int milliseconds) = 0;
    virtual bool Stop() = 0;
};

// The system's clock, calling tick on the window's thread once for each period that elapses while
// the window is free (periods that pass while it is busy are dropped); null where the system has
// none or refuses to make one.
std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()> tick);
