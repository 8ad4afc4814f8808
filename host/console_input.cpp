/*
 * Turns console input records into the host's keys. NextKey reads one record at a time and passes
 * key events to TranslateKeyEvent, which tries the named keys, then Alt, then Ctrl, then plain
 * characters; a record that gives no key is dropped and the wait goes on. Open must succeed before
 * NextKey, as it gets the handle and sets raw mode, and Close puts back the mode and code page
 * that Open saved.
 */
#include "console_input.h"

namespace {

bool Pressed(DWORD state, DWORD keys)
{
    return (state & keys) != 0;
}

// Keys known by their virtual key code alone.
bool TranslateNamedKey(WORD vk, DWORD state, Key *key)
{
    bool ctrl = Pressed(state, LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    bool shift = Pressed(state, SHIFT_PRESSED);
    bool alt = Pressed(state, LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
    switch (vk) {
    case VK_RETURN: *key = MakeKey(KeyCode::Enter); return true;
    case VK_ESCAPE: *key = MakeKey(KeyCode::Esc); return true;
    case VK_TAB: *key = MakeKey(shift ? KeyCode::ShiftTab : KeyCode::Tab); return true;
    case VK_UP: *key = MakeKey(KeyCode::Up); return true;
    case VK_DOWN: *key = MakeKey(ctrl ? KeyCode::CtrlDown : KeyCode::Down); return true;
    case VK_LEFT: *key = MakeKey(KeyCode::Left); return true;
    case VK_RIGHT: *key = MakeKey(KeyCode::Right); return true;
    case VK_HOME: *key = MakeKey(KeyCode::Home); return true;
    case VK_END: *key = MakeKey(KeyCode::End); return true;
    case VK_PRIOR: *key = MakeKey(KeyCode::PageUp); return true;
    case VK_NEXT: *key = MakeKey(KeyCode::PageDown); return true;
    case VK_BACK: *key = MakeKey(KeyCode::Backspace); return true;
    case VK_DELETE: *key = MakeKey(KeyCode::Delete); return true;
    case VK_F1: *key = MakeKey(shift ? KeyCode::ShiftF1 : KeyCode::F1); return true;
    case VK_F9:
        *key = MakeKey(alt ? KeyCode::AltShiftF9 : KeyCode::ShiftF9);
        // F9 counts only with Shift. Without it *key is already filled, but the false result sends
        // the caller on to its later tests.
        return shift;
    default: return false;
    }
}

// The character an Alt combination names: the terminal may give it, else the
// key's letter or digit.
wchar_t AltCharacter(const KEY_EVENT_RECORD &event)
{
    if (event.uChar.UnicodeChar != 0)
        return event.uChar.UnicodeChar;
    WORD vk = event.wVirtualKeyCode;
    // The virtual key codes of letters and digits equal their character codes, letters as
    // capitals, so Alt with the X key gives 'X'.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<wchar_t>(vk);
    return 0;
}

}  // namespace

bool TranslateKeyEvent(const KEY_EVENT_RECORD &event, Key *key)
{
    if (!event.bKeyDown)
        return false;
    DWORD state = event.dwControlKeyState;
    // Named keys come first because some carry control characters as well, such as 0x0D for Enter,
    // which the last test would refuse.
    if (TranslateNamedKey(event.wVirtualKeyCode, state, key))
        return true;
    if (Pressed(state, LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) {
        wchar_t ch = AltCharacter(event);
        *key = MakeKey(KeyCode::Alt, ch);
        return ch != 0;
    }
    if (Pressed(state, LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) {
        *key = MakeKey(KeyCode::CtrlY);
        return event.wVirtualKeyCode == 'Y';
    }
    wchar_t ch = event.uChar.UnicodeChar;
    *key = MakeKey(KeyCode::Char, ch);
    // Control characters are no text; Shift pressed alone brings character 0 and is dropped here
    // too.
    return ch >= 0x20 && ch != 0x7F;
}

bool ConsoleKeys::Open(UINT codePage)
{
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    // GetConsoleMode fails on a file or a pipe, which makes it the test for a console, and it
    // saves the mode for Close.
    if (input_ == INVALID_HANDLE_VALUE || !GetConsoleMode(input_, &previousMode_))
        return false;
    // Raw keys: no line editing, no echo, Ctrl+C a key like the others.
    SetConsoleMode(input_, 0);
    previousCodePage_ = GetConsoleCP();
    SetConsoleCP(codePage);
    open_ = true;
    return true;
}

void ConsoleKeys::Close()
{
    // Nothing is saved before a successful Open, and a second Close finds open_ cleared and does
    // nothing.
    if (!open_)
        return;
    SetConsoleMode(input_, previousMode_);
    SetConsoleCP(previousCodePage_);
    open_ = false;
}

Key ConsoleKeys::NextKey()
{
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, &record, 1, &read) || read == 0)
            return MakeKey(KeyCode::Esc);  // the console is gone: close everything
        Key key;
        if (record.EventType == KEY_EVENT && TranslateKeyEvent(record.Event.KeyEvent, &key))
            return key;
        if (record.EventType == WINDOW_BUFFER_SIZE_EVENT && output_)
            output_->Redraw();
    }
}
