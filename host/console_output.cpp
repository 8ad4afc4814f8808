#include "console_output.h"

#include <vector>

namespace {

// Control codes (0x00..0x1F, 0x7F) are glyphs on a real console (0x07 the
// bullet, 0x19 the down arrow), but WriteConsoleOutputA turns them into the
// control characters themselves, which a terminal does not draw.
bool IsGlyphOfControlCode(char ch)
{
    unsigned char code = static_cast<unsigned char>(ch);
    return code < 0x20 || code == 0x7F;
}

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

}  // namespace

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
    codePage_ = codePage;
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
    // The whole buffer at once, the glyph cells blanked for now.
    std::vector<CHAR_INFO> cells = screen.Cells();
    for (CHAR_INFO &cell : cells)
        if (IsGlyphOfControlCode(cell.Char.AsciiChar))
            cell.Char.AsciiChar = ' ';
    COORD size = {static_cast<SHORT>(screen.Width()), static_cast<SHORT>(screen.Height())};
    SMALL_RECT area = {origin_.X, origin_.Y, static_cast<SHORT>(origin_.X + screen.Width() - 1),
                       static_cast<SHORT>(origin_.Y + screen.Height() - 1)};
    WriteConsoleOutputA(output_, cells.data(), size, COORD{0, 0}, &area);
    DrawGlyphCells(screen, codePage_);

    const CursorState &cursor = screen.Cursor();
    CONSOLE_CURSOR_INFO shape = {previousCursor_.dwSize ? previousCursor_.dwSize : 25,
                                 cursor.visible};
    if (cursor.visible)
        SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(origin_.X + cursor.x),
                                                static_cast<SHORT>(origin_.Y + cursor.y)});
    SetConsoleCursorInfo(output_, &shape);
}

// The few glyph cells go through the Unicode call, with the glyph the code
// page's table gives for the control code.
void ConsoleOutput::DrawGlyphCells(const Screen &screen, UINT codePage)
{
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            const CHAR_INFO &from = screen.At(x, y);
            if (!IsGlyphOfControlCode(from.Char.AsciiChar))
                continue;
            CHAR_INFO cell;
            cell.Attributes = from.Attributes;
            MultiByteToWideChar(codePage, MB_USEGLYPHCHARS, &from.Char.AsciiChar, 1,
                                &cell.Char.UnicodeChar, 1);
            SMALL_RECT area = {static_cast<SHORT>(origin_.X + x), static_cast<SHORT>(origin_.Y + y),
                               static_cast<SHORT>(origin_.X + x), static_cast<SHORT>(origin_.Y + y)};
            WriteConsoleOutputW(output_, &cell, COORD{1, 1}, COORD{0, 0}, &area);
        }
    }
}
