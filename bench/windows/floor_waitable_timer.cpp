// The first floor of the pixel noise on Windows: a bare loop on a 1 ms waitable timer, high resolution
// where the system has it, that does nothing but count its wake-ups. No window, no Qt.
//
// Usage: floor_waitable_timer [seconds]   prints "<n> wake-ups/s"
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

int main(int argc, char* argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    const bool highResolution = timer != nullptr;
    if (!highResolution) {
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        timeBeginPeriod(1);
    }
    LARGE_INTEGER due{};
    due.QuadPart = -10000; // 1 ms from now, in 100 ns
    if (!timer || !SetWaitableTimer(timer, &due, 1, nullptr, nullptr, FALSE)) {
        std::fprintf(stderr, "floor_waitable_timer: no waitable timer (%lu)\n", GetLastError());
        return 1;
    }
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    long wakeUps = 0;
    do {
        WaitForSingleObject(timer, INFINITE);
        ++wakeUps;
        QueryPerformanceCounter(&now);
    } while (double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart) < seconds);
    const double elapsed = double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    std::printf("%.0f wake-ups/s (%s timer)\n", wakeUps / elapsed, highResolution ? "high-resolution" : "ordinary");
    if (!highResolution)
        timeEndPeriod(1);
    return 0;
}
