// The floor of the pixel noise in the browser: a bare Qt window that does only the noise job
// (NoiseWindow.h) at every tick of a 1 ms Qt timer, which in the browser runs as often as the page's
// timeouts let it (nested ones are clamped to about 4 ms), the clock the program's own timers use
// there. Counted as program_noise counts (NoiseRate.h); bench/web/run.js runs both in one browser.
//
// Usage (its page): floor_qt_noise [seconds]   prints "<n> ticks/s"
#include "../NoiseRate.h"
#include "../NoiseWindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    NoiseWindow window;
    window.show();

    long ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        window.Tick();
    });
    timer.start();
    PrintTickRateAfterStart(ticks, seconds);
    return QApplication::exec();
}
