// How the pixel-noise benchmarks count, so that the program and its floors count the same span: from
// one second after the event loop starts (the window's creation and first showing left out), for the
// given seconds; then "<n> ticks/s" is printed and the event loop quits.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A count of something else over the same span, printed after the rate as "<name>: <n> per s".
using OtherCount = std::pair<std::string, long*>;

// `ticks` is counted by the caller's noise handler, `others` by the caller too; they are set to 0
// when the counting starts.
inline void PrintTickRateAfterStart(long& ticks, double seconds, std::vector<OtherCount> others = {})
{
    auto measuring = std::make_shared<QElapsedTimer>();
    QTimer::singleShot(1000, [&ticks, seconds, measuring, others] {
        ticks = 0;
        for (const auto& other : others)
            *other.second = 0;
        measuring->start();
        QTimer::singleShot(int(seconds * 1000), [&ticks, measuring, others] {
            const double elapsed = measuring->nsecsElapsed() / 1e9;
            std::printf("%.0f ticks/s\n", ticks / elapsed);
            for (const auto& [name, count] : others)
                std::printf("%s: %.1f per s\n", name.c_str(), *count / elapsed);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
}
