// The real console the host draws on: its size, its code page, and the copy
// of the screen buffer into it.
#pragma once

#include <windows.h>

#include "screen.h"

class ConsoleOutput {
public:
    // Takes over the console of standard output, drawing in the given OEM
    // code page; false when standard output is not a console.
    bool Open(UINT codePage);
    // Blanks what the host drew, leaving the cursor at the top left, and
    // gives the console back as it was. Once only.
    void Close();

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Draw(const Screen &screen);

private:
    HANDLE output_ = INVALID_HANDLE_VALUE;
    COORD origin_ = {0, 0};
    int width_ = 0, height_ = 0;
    UINT previousCodePage_ = 0;
    CONSOLE_CURSOR_INFO previousCursor_ = {};
    bool drawn_ = false;
    bool underWine_ = false;
};

// Closes the console output that is open, if any: for the ways out that do
// not return through the code that opened it.
void CloseConsoleOutput();
