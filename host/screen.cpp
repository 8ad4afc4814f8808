#include "screen.h"

#include <algorithm>

Screen::Screen(int width, int height)
    : width_(width), height_(height), clip_(Whole()), cells_(width * height)
{
    Fill(Whole(), L' ', 0x07);
}

void Screen::SetClip(const Rect &clip)
{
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

void Screen::Put(int x, int y, wchar_t ch, WORD attributes)
{
    if (!Visible(x, y))
        return;
    CHAR_INFO &cell = cells_[y * width_ + x];
    cell.Char.UnicodeChar = ch;
    cell.Attributes = attributes;
}

void Screen::Write(int x, int y, const std::wstring &text, WORD attributes)
{
    for (size_t i = 0; i < text.size(); ++i)
        Put(x + static_cast<int>(i), y, text[i], attributes);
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
        cells_[y * width_ + x].Attributes = attributes;
}

void Screen::ShowCursor(int x, int y)
{
    cursor_.x = x;
    cursor_.y = y;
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
    cells_ = saved.cells;
    cursor_ = saved.cursor;
}
