#include "window_placement.h"

#include <algorithm>

namespace {

// The start of a span of the given length on a line of cells 0..room-1.
int StartOnScreen(int start, int length, int room)
{
    int end = start + length - 1;
    if (end > room - 1)
        start -= end - (room - 1);
    return std::max(start, 0);
}

}  // namespace

Rect KeptOnScreen(const Screen &screen, const Rect &window)
{
    int left = StartOnScreen(window.left, window.Width(), screen.Width());
    int top = StartOnScreen(window.top, window.Height(), screen.Height());
    return Rect{left, top, left + window.Width() - 1, top + window.Height() - 1};
}

Shift ShiftToShow(const Screen &screen, int x, int y)
{
    Shift shift;
    shift.dx = std::min(0, screen.Width() - 1 - x);
    shift.dy = std::min(0, screen.Height() - 1 - y);
    return shift;
}
