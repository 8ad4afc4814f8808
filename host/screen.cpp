/*
 * Keeps a grid of character cells with colours, on which drawing is cut at a clip rectangle. Write
 * and Fill go through Put, which sends narrow characters to SetCell and wide ones to PutWide;
 * SetCell repairs a wide pair that the new cell breaks. The clip test also keeps the indexes
 * inside the grid, since SetClip limits the clip to the screen. Save and Restore copy the cells
 * and the cursor but not the clip.
 */
#include "screen.h"

#include <algorithm>

#include "text_width.h"

Screen::Screen(int width, int height)
    : width_(width), height_(height), clip_(Whole()), cells_(width * height)
{
    Fill(Whole(), L' ', 0x07);
}

void Screen::SetClip(const Rect &clip)
{
    // A clip wholly off the screen becomes empty: on 80 columns, 90 to 95 turns into 90 to 79,
    // which no x meets.
    clip_ = Rect{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width_ - 1),
                 std::min(clip.bottom, height_ - 1)};
}

void Screen::ResetClip()
{
    clip_ = Whole();
}

bool Screen::Visible(int x, int y) const
{
    return x >= clip_.left && x <= clip_.right && y >= clip_.top && y <= clip_.bottom;
}

namespace {

const WORD HalfMarks = COMMON_LVB_LEADING_BYTE | COMMON_LVB_TRAILING_BYTE;

}  // namespace

bool Screen::IsLeadingHalf(const CHAR_INFO &cell)
{
    return (cell.Attributes & COMMON_LVB_LEADING_BYTE) != 0;
}

bool Screen::IsTrailingHalf(const CHAR_INFO &cell)
{
    return (cell.Attributes & COMMON_LVB_TRAILING_BYTE) != 0;
}

WORD Screen::Colours(const CHAR_INFO &cell)
{
    return cell.Attributes & ~HalfMarks;
}

void Screen::SetCell(int x, int y, wchar_t ch, WORD attributes)
{
    CHAR_INFO &cell = Cell(x, y);
    // Both tests read the old marks, so they come before the cell is overwritten; the other half
    // is blanked even when it lies outside the clip.
    if (IsLeadingHalf(cell) && x + 1 < width_) {
        CHAR_INFO &other = Cell(x + 1, y);
        other.Char.UnicodeChar = L' ';
        other.Attributes = Colours(other);
    }
    if (IsTrailingHalf(cell) && x > 0) {
        CHAR_INFO &other = Cell(x - 1, y);
        other.Char.UnicodeChar = L' ';
        other.Attributes = Colours(other);
    }
    cell.Char.UnicodeChar = ch;
    cell.Attributes = attributes;
}

void Screen::PutWide(int x, int y, wchar_t ch, WORD attributes)
{
    if (!Visible(x, y) || !Visible(x + 1, y)) {
        Put(x, y, L' ', attributes);
        Put(x + 1, y, L' ', attributes);
        return;
    }
    SetCell(x, y, ch, attributes);
    SetCell(x + 1, y, ch, attributes);
    Cell(x, y).Attributes |= COMMON_LVB_LEADING_BYTE;
    Cell(x + 1, y).Attributes |= COMMON_LVB_TRAILING_BYTE;
}

void Screen::Put(int x, int y, wchar_t ch, WORD attributes)
{
    // Marks left in the caller's colours would make a later SetCell take a neighbour for the other
    // half.
    attributes &= ~HalfMarks;
    if (CharWidth(ch) == 2) {
        PutWide(x, y, ch, attributes);
        return;
    }
    if (Visible(x, y))
        SetCell(x, y, ch, attributes);
}

int Screen::Write(int x, int y, const std::wstring &text, WORD attributes)
{
    int column = x;
    for (const Glyph &glyph : GlyphsOf(text)) {
        Put(column, y, glyph.shown, attributes);
        // A character the cell cannot hold shows as U+FFFD, one column wide:
        // a blank keeps the room it takes.
        if (glyph.width == 2 && CharWidth(glyph.shown) != 2)
            Put(column + 1, y, L' ', attributes);
        column += glyph.width;
    }
    // Columns cut off by the clip count too.
    return column - x;
}

void Screen::Fill(const Rect &area, wchar_t ch, WORD attributes)
{
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            Put(x, y, ch, attributes);
}

void Screen::Recolour(int x, int y, WORD attributes)
{
    if (Visible(x, y))
        Cell(x, y).Attributes = (attributes & ~HalfMarks) | (Cell(x, y).Attributes & HalfMarks);
}

void Screen::ShowCursor(int x, int y)
{
    cursor_.x = x;
    cursor_.y = y;
    // Tested against the whole screen, not the clip.
    cursor_.visible = x >= 0 && x < width_ && y >= 0 && y < height_;
}

void Screen::HideCursor()
{
    cursor_.visible = false;
}

Screen::Saved Screen::Save() const
{
    return Saved{cells_, cursor_};
}

void Screen::Restore(const Saved &saved)
{
    // The copy must come from a screen of the same size, because cells are found by the current
    // width.
    cells_ = saved.cells;
    cursor_ = saved.cursor;
}
