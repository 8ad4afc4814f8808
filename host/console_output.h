// The real console the host draws on: its size, its code page, and the copy
// of the screen buffer into it. The console keeps the frame last drawn, and
// a frame writes only the cells that changed since (frame_changes.h): the
// first, one after a change of the console's window, and every frame when
// asked for whole frames draw all of them.
#pragma once

#include <windows.h>

#include <vector>

#include "frame_changes.h"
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

    // Every frame drawn whole, as the first is (for comparing what the
    // terminal is sent).
    void DrawWholeFrames() { wholeFrames_ = true; }

    void Draw(const Screen &screen);
    // The frame last drawn, whole again: for a terminal that may show
    // something else meanwhile (the host's job was stopped and resumed).
    void Redraw();

private:
    bool WindowChanged();
    // The frame last drawn, only the runs given (nullptr: all of it).
    void WriteFrame(const std::vector<CellRun> *runs);
    void WriteCells(const std::vector<CHAR_INFO> &cells, int width, int height, const Rect &area);

    HANDLE output_ = INVALID_HANDLE_VALUE;
    COORD origin_ = {0, 0};
    int width_ = 0, height_ = 0;
    UINT previousCodePage_ = 0;
    CONSOLE_CURSOR_INFO previousCursor_ = {};
    bool drawn_ = false;
    bool underWine_ = false;
    bool wholeFrames_ = false;
    // The frame the console shows, as the screen held it; empty before the
    // first.
    std::vector<CHAR_INFO> shown_;
    int shownWidth_ = 0;
    CursorState shownCursor_;
    SMALL_RECT window_ = {};
    bool cursorShown_ = true;  // as far as this console knows
};

// Closes the console output that is open, if any: for the ways out that do
// not return through the code that opened it.
void CloseConsoleOutput();
