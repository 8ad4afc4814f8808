// Where a window goes on a screen that may be smaller than it: moved in as
// far as it can be, and cut at the right and bottom where it is still too
// big, so that it never starts off the screen.
#pragma once

#include "screen.h"

Rect KeptOnScreen(const Screen &screen, const Rect &window);

// How far to move a window, left and up (zero or less), for its cell at
// (x, y) to be on the screen.
struct Shift {
    int dx = 0, dy = 0;
};
Shift ShiftToShow(const Screen &screen, int x, int y);
