// The --keys text of the scripted mode: plain characters are typed, names in
// braces are keys ({Enter}, {Esc}, {Tab}, {ShiftTab}, {Up}, {Down}, {Left},
// {Right}, {Home}, {End}, {PgUp}, {PgDn}, {Space}, {BS}, {Del}, {F1},
// {CtrlDown}, {CtrlY}, {ShiftF1}, {ShiftF9}, {AltShiftF9}, and {AltX} for Alt
// with the character X).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "keys.h"

// Characters are typed as they are, in Unicode (a 1.x plugin's field takes
// those of the console's code page only). False, with the reason, for an
// unknown name or an unclosed brace.
bool ParseKeyScript(const std::wstring &text, std::vector<Key> *keys, std::string *error);

// Hands out the script's keys one by one. When they run out it answers Esc,
// so that every window closes and the host ends; a host that still waits
// after many of them is stuck, and is stopped with a reason.
class ScriptKeys : public KeySource {
public:
    explicit ScriptKeys(std::vector<Key> keys) : keys_(std::move(keys)) {}
    Key NextKey() override;

private:
    std::vector<Key> keys_;
    size_t next_ = 0;
    int escapesAfterEnd_ = 0;
};
