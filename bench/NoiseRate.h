// How the pixel-noise benchmarks count, so that the program and its floors count the same span: from
// one second after the event loop starts (the window's creation and first showing left out), for the
// given seconds; then "<n> ticks/s" is printed and the event loop quits.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

// `ticks` is counted by the caller's noise handler; it is set to 0 when the counting starts.
inline void PrintTickRateAfterStart(long& ticks, double seconds)
{
    auto measuring = std::make_shared<QElapsedTimer>();
    QTimer::singleShot(1000, [&ticks, seconds, measuring] {
        ticks = 0;
        measuring->start();
        QTimer::singleShot(int(seconds * 1000), [&ticks, measuring] {
            std::printf("%.0f ticks/s\n", ticks / (measuring->nsecsElapsed() / 1e9));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
}
