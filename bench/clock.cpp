/*
 * Reads the performance counter and turns differences into microseconds, asking for the counter's
 * frequency once and keeping it for later calls.
 */
#include "clock.h"

LONGLONG ReadClock()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double ElapsedMicroseconds(LONGLONG start, LONGLONG end)
{
    static LONGLONG frequency;
    if (!frequency) {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        frequency = value.QuadPart;
    }
    return static_cast<double>(end - start) * 1e6 / static_cast<double>(frequency);
}
