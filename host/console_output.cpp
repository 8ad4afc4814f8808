#include "console_output.h"

bool ConsoleOutput::Open(UINT codePage)
{
    output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (output_ == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(output_, &info))
        return false;
    origin_ = COORD{info.srWindow.Left, info.srWindow.Top};
    width_ = info.srWindow.Right - info.srWindow.Left + 1;
    height_ = info.srWindow.Bottom - info.srWindow.Top + 1;
    previousCodePage_ = GetConsoleOutputCP();
    SetConsoleOutputCP(codePage);
    GetConsoleCursorInfo(output_, &previousCursor_);
    return true;
}

void ConsoleOutput::Close()
{
    if (width_ == 0)
        return;
    Screen blank(width_, height_);
    blank.ShowCursor(0, 0);
    Draw(blank);
    SetConsoleCursorInfo(output_, &previousCursor_);
    SetConsoleOutputCP(previousCodePage_);
    width_ = height_ = 0;
}

void ConsoleOutput::Draw(const Screen &screen)
{
    if (width_ == 0)
        return;
    // The whole buffer at once, in Unicode: the screen holds the glyphs.
    const std::vector<CHAR_INFO> &cells = screen.Cells();
    COORD size = {static_cast<SHORT>(screen.Width()), static_cast<SHORT>(screen.Height())};
    SMALL_RECT area = {origin_.X, origin_.Y, static_cast<SHORT>(origin_.X + screen.Width() - 1),
                       static_cast<SHORT>(origin_.Y + screen.Height() - 1)};
    WriteConsoleOutputW(output_, cells.data(), size, COORD{0, 0}, &area);

    const CursorState &cursor = screen.Cursor();
    CONSOLE_CURSOR_INFO shape = {previousCursor_.dwSize ? previousCursor_.dwSize : 25,
                                 cursor.visible};
    if (cursor.visible)
        SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(origin_.X + cursor.x),
                                                static_cast<SHORT>(origin_.Y + cursor.y)});
    SetConsoleCursorInfo(output_, &shape);
}
