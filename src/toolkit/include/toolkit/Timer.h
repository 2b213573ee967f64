#pragma once
// A clock that raises OnTimer every Interval milliseconds on the window's thread, enabled from creation.

#include "toolkit/Component.h"

#include <memory>

class TTimer : public TComponent {
public:
    // Where the ticks come from: the system's periodic clock where it has one (Linux's timer file
    // descriptor, Windows' waitable timer), otherwise Qt's precise timers, which is also what a
    // system clock falls back to when it fails.
    enum class ClockKind { Kernel, EventLoop };
    // The kind of clock that timers created from now on ask for (Kernel by default).
    static void SetClockKind(ClockKind kind);
    ClockKind RunningClock() const;

    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent& Event(TEvent event) override;
    TNotifyEvent OnTimer;

protected:
    const StoredProperties* StoredPropertiesOfKind() const override;

private:
    class Clock;
    void Restart();

    std::unique_ptr<Clock> clock_;
    int interval_ = 1000;
    bool enabled_ = true;
};
