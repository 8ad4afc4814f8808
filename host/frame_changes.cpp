#include "frame_changes.h"

#include "screen.h"

namespace {

// Cells apart that two runs may be and still be written as one: a cursor
// move to the right is 4 bytes or more on the terminal.
const int MostCellsBetween = 3;

bool SameCell(const CHAR_INFO &a, const CHAR_INFO &b)
{
    return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

// Widens a run to the whole of the wide characters at its ends, in both
// frames.
void TakeWholeCharacters(const std::vector<CHAR_INFO> &before, const std::vector<CHAR_INFO> &after,
                         int rowStart, int width, CellRun *run)
{
    auto trailing = [&](int x) {
        return Screen::IsTrailingHalf(before[rowStart + x]) ||
               Screen::IsTrailingHalf(after[rowStart + x]);
    };
    auto leading = [&](int x) {
        return Screen::IsLeadingHalf(before[rowStart + x]) ||
               Screen::IsLeadingHalf(after[rowStart + x]);
    };
    while (run->left > 0 && trailing(run->left))
        --run->left;
    while (run->right + 1 < width && leading(run->right))
        ++run->right;
}

}  // namespace

std::vector<CellRun> ChangedRuns(const std::vector<CHAR_INFO> &before,
                                 const std::vector<CHAR_INFO> &after, int width)
{
    std::vector<CellRun> runs;
    int height = width > 0 ? static_cast<int>(after.size()) / width : 0;
    for (int y = 0; y < height; ++y) {
        int rowStart = y * width;
        size_t rowFirst = runs.size();
        for (int x = 0; x < width; ++x) {
            if (SameCell(before[rowStart + x], after[rowStart + x]))
                continue;
            CellRun run = {y, x, x};
            while (run.right + 1 < width &&
                   !SameCell(before[rowStart + run.right + 1], after[rowStart + run.right + 1]))
                ++run.right;
            TakeWholeCharacters(before, after, rowStart, width, &run);
            if (runs.size() > rowFirst && run.left - runs.back().right - 1 <= MostCellsBetween)
                runs.back().right = run.right;
            else
                runs.push_back(run);
            x = run.right;
        }
    }
    return runs;
}
