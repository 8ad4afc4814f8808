#include "console_output.h"

#include <vector>

namespace {

// The console open now, for closing it on the way out from anywhere.
ConsoleOutput *OpenConsole = nullptr;

// Blanking the buffer reaches only the cells the console knows of; a
// terminal that was resized meanwhile may show more. Where the console
// passes terminal sequences on (Wine in a terminal, Windows 10 and later),
// the whole terminal is cleared, its colours reset and the cursor put home.
void ClearTerminal(HANDLE output)
{
    DWORD mode = 0;
    if (!GetConsoleMode(output, &mode) ||
        !SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        return;
    static const char Clear[] = "\x1b[0m\x1b[2J\x1b[H";
    DWORD written = 0;
    WriteConsoleA(output, Clear, sizeof(Clear) - 1, &written, nullptr);
    SetConsoleMode(output, mode);
}

// Wine's console writes each cell of its buffer to the terminal as one
// character and counts one column for it, whatever the terminal does with
// it; a character two columns wide would push the rest of its row along and
// a full row over its end. The second half of one is therefore written as a
// zero-width space there, which the terminal puts on the character before.
// A Windows console knows the two halves by their marks.
const wchar_t ZeroWidthSpace = 0x200B;

bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::vector<CHAR_INFO> CellsForTerminal(const std::vector<CHAR_INFO> &screenCells)
{
    std::vector<CHAR_INFO> cells = screenCells;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!Screen::IsTrailingHalf(cells[i]))
            continue;
        cells[i].Char.UnicodeChar = ZeroWidthSpace;
        // The colour of the cell before, so that no colour change comes between.
        if (i > 0)
            cells[i].Attributes = Screen::Colours(cells[i - 1]);
    }
    return cells;
}

}  // namespace

bool ConsoleOutput::Open(UINT codePage)
{
    output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (output_ == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(output_, &info))
        return false;
    underWine_ = UnderWine();
    origin_ = COORD{info.srWindow.Left, info.srWindow.Top};
    window_ = info.srWindow;
    width_ = info.srWindow.Right - info.srWindow.Left + 1;
    height_ = info.srWindow.Bottom - info.srWindow.Top + 1;
    previousCodePage_ = GetConsoleOutputCP();
    SetConsoleOutputCP(codePage);
    GetConsoleCursorInfo(output_, &previousCursor_);
    OpenConsole = this;
    return true;
}

void ConsoleOutput::Close()
{
    if (width_ == 0)
        return;
    if (drawn_) {
        Screen blank(width_, height_);
        blank.ShowCursor(0, 0);
        Draw(blank);
        ClearTerminal(output_);
    }
    SetConsoleCursorInfo(output_, &previousCursor_);
    SetConsoleOutputCP(previousCodePage_);
    width_ = height_ = 0;
    OpenConsole = nullptr;
}

void CloseConsoleOutput()
{
    if (OpenConsole)
        OpenConsole->Close();
}

bool ConsoleOutput::WindowChanged()
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output_, &info))
        return false;
    const SMALL_RECT &now = info.srWindow;
    bool changed = now.Left != window_.Left || now.Top != window_.Top ||
                   now.Right != window_.Right || now.Bottom != window_.Bottom;
    window_ = now;
    return changed;
}

// Cells of the frame's area, at the same place on the console.
void ConsoleOutput::WriteCells(const std::vector<CHAR_INFO> &cells, int width, int height,
                               const Rect &area)
{
    COORD size = {static_cast<SHORT>(width), static_cast<SHORT>(height)};
    SMALL_RECT target = {static_cast<SHORT>(origin_.X + area.left),
                         static_cast<SHORT>(origin_.Y + area.top),
                         static_cast<SHORT>(origin_.X + area.right),
                         static_cast<SHORT>(origin_.Y + area.bottom)};
    WriteConsoleOutputW(output_, cells.data(), size,
                        COORD{static_cast<SHORT>(area.left), static_cast<SHORT>(area.top)},
                        &target);
}

void ConsoleOutput::Draw(const Screen &screen)
{
    if (width_ == 0)
        return;
    int width = screen.Width();
    // What changed is found in the screen's own cells, which mark the halves
    // of wide characters.
    bool whole = wholeFrames_ || !drawn_ || shownWidth_ != width ||
                 shown_.size() != screen.Cells().size();
    if (WindowChanged())
        whole = true;
    std::vector<CellRun> runs = whole ? std::vector<CellRun>()
                                      : ChangedRuns(shown_, screen.Cells(), width);
    shown_ = screen.Cells();
    shownWidth_ = width;
    shownCursor_ = screen.Cursor();
    drawn_ = true;
    if (whole)
        Redraw();
    else
        WriteFrame(&runs);
}

void ConsoleOutput::Redraw()
{
    if (width_ != 0 && drawn_)
        WriteFrame(nullptr);
}

void ConsoleOutput::WriteFrame(const std::vector<CellRun> *runs)
{
    int width = shownWidth_, height = static_cast<int>(shown_.size()) / width;
    // In Unicode: the screen holds the glyphs.
    std::vector<CHAR_INFO> cells = underWine_ ? CellsForTerminal(shown_) : shown_;
    DWORD cursorSize = previousCursor_.dwSize ? previousCursor_.dwSize : 25;
    // The cursor is hidden while the cells are written: the console would
    // otherwise put it back and show it after each run.
    if ((!runs || !runs->empty()) && cursorShown_) {
        CONSOLE_CURSOR_INFO hidden = {cursorSize, FALSE};
        SetConsoleCursorInfo(output_, &hidden);
    }
    if (!runs)
        WriteCells(cells, width, height, Rect{0, 0, width - 1, height - 1});
    else
        for (const CellRun &run : *runs)
            WriteCells(cells, width, height, Rect{run.left, run.y, run.right, run.y});

    CONSOLE_CURSOR_INFO shape = {cursorSize, shownCursor_.visible};
    cursorShown_ = shownCursor_.visible;
    if (shownCursor_.visible)
        SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(origin_.X + shownCursor_.x),
                                                static_cast<SHORT>(origin_.Y + shownCursor_.y)});
    SetConsoleCursorInfo(output_, &shape);
}
