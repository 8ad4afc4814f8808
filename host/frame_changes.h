// What a new frame changes on the console: the stretches of cells, row by
// row, that differ from the frame the console shows, so that only they are
// written (a whole frame costs the terminal some 4 KB; a typed letter changes
// a cell or two).
#pragma once

#include <windows.h>

#include <vector>

// Columns left..right of row y, both included.
struct CellRun {
    int y, left, right;
};

// The runs of cells of after that differ from before, both frames width
// cells wide and of the same height, top to bottom and left to right. A run
// holds both halves of every character two columns wide that it touches, in
// either frame: the terminal draws the two as one. Runs of a row a few cells
// apart are one run, since moving the terminal's cursor over the cells
// between costs more than writing them again.
std::vector<CellRun> ChangedRuns(const std::vector<CHAR_INFO> &before,
                                 const std::vector<CHAR_INFO> &after, int width);
