// The second floor of the pixel noise on Windows: a bare Qt window that does only the noise job
// (NoiseWindow.h) at every tick of a 1 ms waitable timer seen through QWinEventNotifier. What the
// program adds to that (its other timers, its other widgets, its own drawing) is what it loses against
// this floor. Counted as program_noise counts (NoiseRate.h).
//
// Usage: floor_qt_noise [seconds]   prints "<n> ticks/s"
#include "../NoiseRate.h"
#include "../NoiseWindow.h"

#include <QApplication>
#include <QWinEventNotifier>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    NoiseWindow window;
    window.show();

    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    LARGE_INTEGER due{};
    due.QuadPart = -10000;
    if (!timer || !SetWaitableTimer(timer, &due, 1, nullptr, nullptr, FALSE)) {
        std::fprintf(stderr, "floor_qt_noise: no high-resolution waitable timer (%lu)\n", GetLastError());
        return 1;
    }
    QWinEventNotifier notifier(timer);
    long ticks = 0;
    QObject::connect(&notifier, &QWinEventNotifier::activated, [&] {
        ++ticks;
        window.Tick();
    });
    PrintTickRateAfterStart(ticks, seconds);
    const int result = QApplication::exec();
    CancelWaitableTimer(timer);
    CloseHandle(timer);
    return result;
}
