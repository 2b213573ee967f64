// How the pixel-noise benchmarks count, so that the program and its floors count the same span: from
// one second after the event loop starts (the window's creation and first showing left out), or as
// many seconds as an argument "warm-up=S" says, for the given seconds; then "<n> ticks/s" is printed
// and the event loop quits. In the browser the optimizing compiler goes on translating a program's hot
// code in the background for several seconds after its start; a longer warm-up leaves that out.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A count of something else over the same span, printed after the rate as "<name>: <n> per s".
using OtherCount = std::pair<std::string, long*>;

inline double WarmUpSeconds()
{
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith("warm-up="))
            return argument.mid(8).toDouble();
    return 1;
}

// `ticks` is counted by the caller's noise handler, `others` by the caller too; they are set to 0
// when the counting starts.
inline void PrintTickRateAfterStart(long& ticks, double seconds, std::vector<OtherCount> others = {})
{
    auto measuring = std::make_shared<QElapsedTimer>();
    QTimer::singleShot(int(WarmUpSeconds() * 1000), [&ticks, seconds, measuring, others] {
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
