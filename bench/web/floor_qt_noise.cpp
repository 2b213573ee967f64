// The floor of the pixel noise in the browser: a bare Qt window that does only the noise job
// (NoiseWindow.h) at every tick of a 1 ms repeating browser timer (setInterval), the clock the
// program's own timers use there; the browser clamps it to about 4 ms. With "qt", at every tick of a
// 1 ms Qt timer instead (a timeout set again after each tick), for comparison. Counted as
// program_noise counts (NoiseRate.h); bench/web/run.js runs both in one browser.
//
// Usage (its page): floor_qt_noise [seconds] [qt] [warm-up=S]   prints "<n> ticks/s"
#include "../NoiseRate.h"
#include "../NoiseWindow.h"

#include <QApplication>
#include <QTimer>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <cstring>

namespace {
NoiseWindow* window = nullptr;
long ticks = 0;

void Tick(void*)
{
    ++ticks;
    window->Tick();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    NoiseWindow noise;
    window = &noise;
    noise.show();

    QTimer timer;
    if (argc > 2 && std::strcmp(argv[2], "qt") == 0) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [] { Tick(nullptr); });
        timer.start();
    } else {
        emscripten_set_interval(&Tick, 1, nullptr);
    }
    PrintTickRateAfterStart(ticks, seconds);
    return QApplication::exec();
}
