#include "kernel/SystemClock.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

namespace {

// The browser's repeating timer (setInterval). The browser gives a page no clock finer than about
// 4 ms, whichever timer it uses; a repeating one keeps its cadence when a tick comes late (a frame
// being drawn), where Qt's timers, each a timeout set again after the last one ran, lose every such
// delay. A tick the page was too busy for is dropped, not queued.
//
// Its periods are counted from the page's next frame: a clock started as the window is made (the
// animations') then does not tick before the window is first drawn, which ticks, each with a repaint,
// would delay (by some 20 ms of a start of 300 in Chromium, measured).
class IntervalClock : public SystemClock {
public:
    explicit IntervalClock(std::function<void()> tick) : tick_(std::move(tick)) {}

    ~IntervalClock() override { Stop(); }

    IntervalClock(const IntervalClock&) = delete;
    IntervalClock& operator=(const IntervalClock&) = delete;

    bool Start(int milliseconds) override
    {
        Stop();
        milliseconds_ = milliseconds;
        frame_ = emscripten_request_animation_frame(&IntervalClock::FrameBegun, this);
        return true;
    }

    bool Stop() override
    {
        if (frame_ != 0)
            emscripten_cancel_animation_frame(frame_);
        if (interval_ != 0)
            emscripten_clear_interval(interval_);
        frame_ = interval_ = 0;
        return true;
    }

private:
    static EM_BOOL FrameBegun(double, void* clock)
    {
        auto* self = static_cast<IntervalClock*>(clock);
        self->frame_ = 0;
        self->interval_ = emscripten_set_interval(&IntervalClock::Elapsed, self->milliseconds_, self);
        return EM_FALSE;
    }

    static void Elapsed(void* clock) { static_cast<IntervalClock*>(clock)->tick_(); }

    int milliseconds_ = 0;
    long frame_ = 0;
    long interval_ = 0;
    std::function<void()> tick_;
};

} // namespace

std::unique_ptr<SystemClock> MakeSystemClock(std::function<void()> tick)
{
    return std::make_unique<IntervalClock>(std::move(tick));
}
