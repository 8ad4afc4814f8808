// The bench's one clock: the performance counter, read in microseconds.
#pragma once

#include <windows.h>

// The counter's current value.
LONGLONG ReadClock();

// Microseconds between two readings of ReadClock.
double ElapsedMicroseconds(LONGLONG start, LONGLONG end);
