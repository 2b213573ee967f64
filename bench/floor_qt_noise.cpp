// The floor of the pixel noise: a bare Qt window that does only the noise job (NoiseWindow.h) at
// every tick of the program's own 1 ms clock (the toolkit's SystemClock: a timer file descriptor on
// Linux, a high-resolution waitable timer on Windows, the browser's repeating timer). What the program
// adds to that (its other timers, its other widgets, its own drawing) is what it loses against this
// floor. With "qt", at every tick of a 1 ms Qt timer instead, for comparison; with "window", in a
// window of the program's size (NoiseWindow.h says where that counts). Counted as program_noise
// counts (NoiseRate.h).
//
// Usage: floor_qt_noise [seconds] [qt] [window] [warm-up=S]   prints "<n> ticks/s"
#include "NoiseRate.h"
#include "NoiseWindow.h"
#include "kernel/SystemClock.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const auto given = [argc, argv](const char* option) {
        return std::any_of(argv + std::min(argc, 2), argv + argc,
                           [option](const char* argument) { return std::strcmp(argument, option) == 0; });
    };
    NoiseWindow window(given("window") ? NoiseWindow::Size::ProgramsWindow : NoiseWindow::Size::Picture);
    window.show();

    long ticks = 0;
    const auto tick = [&] {
        ++ticks;
        window.Tick();
    };
    QTimer qtTimer;
    std::unique_ptr<SystemClock> clock;
    if (given("qt")) {
        qtTimer.setTimerType(Qt::PreciseTimer);
        qtTimer.setInterval(1);
        QObject::connect(&qtTimer, &QTimer::timeout, tick);
        qtTimer.start();
    } else {
        clock = MakeSystemClock(tick);
        if (!clock || !clock->Start(1)) {
            std::fprintf(stderr, "floor_qt_noise: the system gives no 1 ms clock\n");
            return 1;
        }
    }
    PrintTickRateAfterStart(ticks, seconds);
    return QApplication::exec();
}
