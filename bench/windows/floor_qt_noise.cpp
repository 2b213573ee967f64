// The second floor of the pixel noise on Windows: a bare Qt window that does only the noise job, a
// random dot of a random colour in a 136 x 97 picture at every tick of a 1 ms waitable timer seen
// through QWinEventNotifier, and repaints at most once per 16 ms frame. What the program adds to that
// (its other timers, its other widgets, its own drawing) is what it loses against this floor. Counted
// as program_noise counts (NoiseRate.h).
//
// Usage: floor_qt_noise [seconds]   prints "<n> ticks/s"
#include "../NoiseRate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>
#include <QWinEventNotifier>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

class NoiseWindow : public QWidget {
public:
    NoiseWindow()
    {
        setWindowTitle("floor_qt_noise");
        setFixedSize(picture.size());
        picture.fill(Qt::white);
    }
    QImage picture{136, 97, QImage::Format_RGB32};

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture); }
};

} // namespace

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
    QRandomGenerator random(1);
    long ticks = 0;
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    QObject::connect(&notifier, &QWinEventNotifier::activated, [&] {
        ++ticks;
        const QRgb colour = qRgb(random.bounded(255), random.bounded(255), random.bounded(255));
        window.picture.setPixel(random.bounded(window.picture.width()), random.bounded(window.picture.height()), colour);
        if (sinceRepaint.elapsed() >= 16) {
            window.update();
            sinceRepaint.restart();
        }
    });
    PrintTickRateAfterStart(ticks, seconds);
    const int result = QApplication::exec();
    CancelWaitableTimer(timer);
    CloseHandle(timer);
    return result;
}
