#include "kernel/SystemClock.h"

// Systems without a clock of their own here: timers run on Qt's precise timers.
std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()>)
{
    return nullptr;
}
