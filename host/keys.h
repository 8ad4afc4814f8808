// The keys the host's windows react to, whether they come from the console
// or from a --keys script.
#pragma once

enum class KeyCode {
    Char,  // a character to type, in Key::ch
    Alt,   // Alt with a character, in Key::ch: a hotkey
    Enter,
    Esc,
    Tab,
    ShiftTab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Backspace,
    Delete,
    F1,
    CtrlDown,
    CtrlY,
    ShiftF1,     // help on a line of the plugins' configuration menu
    ShiftF9,     // the plugins menu: the chosen plugin's configuration
    AltShiftF9,  // the plugins' configuration menu
};

struct Key {
    KeyCode code;
    wchar_t ch;  // for Char and Alt
};

inline Key MakeKey(KeyCode code, wchar_t ch = 0)
{
    return Key{code, ch};
}

// Where a window's keys come from.
class KeySource {
public:
    virtual ~KeySource() = default;
    virtual Key NextKey() = 0;
};
