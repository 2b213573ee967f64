#include "SystemClock.h"

#include <emscripten/eventloop.h>

namespace {

// The browser's repeating timer (setInterval). The browser gives a page no clock finer than about
// 4 ms, whichever timer it uses; a repeating one keeps its cadence when a tick comes late (a frame
// being drawn), where Qt's timers, each a timeout set again after the last one ran, lose every such
// delay. A tick the page was too busy for is dropped, not queued.
class IntervalClock : public SystemClock {
public:
    explicit IntervalClock(std::function<void()> tick) : tick_(std::move(tick)) {}

    ~IntervalClock() override { Stop(); }

    IntervalClock(const IntervalClock&) = delete;
    IntervalClock& operator=(const IntervalClock&) = delete;

    bool Start(int milliseconds) override
    {
        Stop();
        interval_ = emscripten_set_interval(&IntervalClock::Elapsed, milliseconds, this);
        return true;
    }

    bool Stop() override
    {
        if (interval_ != 0)
            emscripten_clear_interval(interval_);
        interval_ = 0;
        return true;
    }

private:
    static void Elapsed(void* clock) { static_cast<IntervalClock*>(clock)->tick_(); }

    long interval_ = 0;
    std::function<void()> tick_;
};

} // namespace

std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()> tick)
{
    return std::make_unique<IntervalClock>(std::move(tick));
}
