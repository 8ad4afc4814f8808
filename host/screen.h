// The one in-memory screen that every window draws on, in Unicode cells. The
// console and the snapshot files are both copies of it. A character two
// columns wide takes two cells, as in the console's own buffer: the first
// marked COMMON_LVB_LEADING_BYTE, the second COMMON_LVB_TRAILING_BYTE, both
// holding it; drawing over either half blanks the other, as a terminal does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A rectangle of cells, both corners included.
struct Rect {
    int left, top, right, bottom;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Where the console cursor is, and whether it shows at all.
struct CursorState {
    int x = 0, y = 0;
    bool visible = false;
};

class Screen {
public:
    Screen(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Whole() const { return Rect{0, 0, width_ - 1, height_ - 1}; }
    const CHAR_INFO &At(int x, int y) const { return cells_[y * width_ + x]; }
    const std::vector<CHAR_INFO> &Cells() const { return cells_; }

    // Drawing is cut at the clip rectangle, which is the whole screen unless
    // a window narrows it to its own area.
    void SetClip(const Rect &clip);
    void ResetClip();

    // A character two columns wide that does not fit at the clip's edge
    // leaves a blank cell instead.
    void Put(int x, int y, wchar_t ch, WORD attributes);
    // The text's characters one after another, each in its columns
    // (text_width.h); the columns they took.
    int Write(int x, int y, const std::wstring &text, WORD attributes);
    void Fill(const Rect &area, wchar_t ch, WORD attributes);
    // Keeps the character and gives the cell new colours.
    void Recolour(int x, int y, WORD attributes);

    static bool IsLeadingHalf(const CHAR_INFO &cell);
    static bool IsTrailingHalf(const CHAR_INFO &cell);
    // A cell's colours, without the halves' marks.
    static WORD Colours(const CHAR_INFO &cell);

    void ShowCursor(int x, int y);
    void HideCursor();
    const CursorState &Cursor() const { return cursor_; }

    // A window keeps what was under it and puts it back when it closes.
    struct Saved {
        std::vector<CHAR_INFO> cells;
        CursorState cursor;
    };
    Saved Save() const;
    void Restore(const Saved &saved);

private:
    bool Visible(int x, int y) const;
    CHAR_INFO &Cell(int x, int y) { return cells_[y * width_ + x]; }
    // Sets one cell, blanking the other half of a wide character it breaks.
    void SetCell(int x, int y, wchar_t ch, WORD attributes);
    void PutWide(int x, int y, wchar_t ch, WORD attributes);

    int width_, height_;
    Rect clip_;
    std::vector<CHAR_INFO> cells_;
    CursorState cursor_;
};
