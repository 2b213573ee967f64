// The floor of the pixel noise on Linux: a bare Qt window that does only the noise job
// (NoiseWindow.h) at every tick of a 1 ms timer file descriptor seen through QSocketNotifier, the
// clock the program's own timers use. What the program adds to that (its other timers, its other
// widgets, its own drawing) is what it loses against this floor. Counted as program_noise counts
// (NoiseRate.h).
//
// Usage: floor_qt_noise [seconds]   prints "<n> ticks/s"
#include "../NoiseRate.h"
#include "../NoiseWindow.h"

#include <QApplication>
#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    NoiseWindow window;
    window.show();

    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const itimerspec everyMillisecond{{0, 1000000}, {0, 1000000}};
    if (timer < 0 || timerfd_settime(timer, 0, &everyMillisecond, nullptr) != 0) {
        std::perror("floor_qt_noise: no timer file descriptor");
        return 1;
    }
    QSocketNotifier notifier(timer, QSocketNotifier::Read);
    long ticks = 0;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        std::uint64_t elapsed = 0;
        if (::read(timer, &elapsed, sizeof elapsed) == sizeof elapsed) {
            ++ticks;
            window.Tick();
        }
    });
    PrintTickRateAfterStart(ticks, seconds);
    const int result = QApplication::exec();
    ::close(timer);
    return result;
}
