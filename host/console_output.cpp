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

std::vector<CHAR_INFO> CellsForTerminal(const Screen &screen)
{
    std::vector<CHAR_INFO> cells = screen.Cells();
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

void ConsoleOutput::Draw(const Screen &screen)
{
    if (width_ == 0)
        return;
    drawn_ = true;
    // The whole buffer at once, in Unicode: the screen holds the glyphs.
    std::vector<CHAR_INFO> cells = underWine_ ? CellsForTerminal(screen) : screen.Cells();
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
