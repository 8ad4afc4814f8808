/*
 * Turns the text of a key script into a list of Key values and plays that list back as a
 * KeySource. ParseKeyScript walks the text once: what stands in braces goes to ParseKeyName, and
 * other characters become typed keys. ScriptKeys remembers its position between calls, so each
 * parsed key is given once, in order, before the closing Esc answers start.
 */
#include "key_script.h"

#include <stdio.h>
#include <stdlib.h>

#include "console_output.h"

namespace {

struct NamedKey {
    const wchar_t *name;
    Key key;
};

const NamedKey NamedKeys[] = {
    {L"Enter", {KeyCode::Enter, 0}},   {L"Esc", {KeyCode::Esc, 0}},
    {L"Tab", {KeyCode::Tab, 0}},       {L"ShiftTab", {KeyCode::ShiftTab, 0}},
    {L"Up", {KeyCode::Up, 0}},         {L"Down", {KeyCode::Down, 0}},
    {L"Left", {KeyCode::Left, 0}},     {L"Right", {KeyCode::Right, 0}},
    {L"Home", {KeyCode::Home, 0}},     {L"End", {KeyCode::End, 0}},
    {L"PgUp", {KeyCode::PageUp, 0}},   {L"PgDn", {KeyCode::PageDown, 0}},
    {L"Space", {KeyCode::Char, ' '}},  {L"BS", {KeyCode::Backspace, 0}},
    {L"Del", {KeyCode::Delete, 0}},    {L"F1", {KeyCode::F1, 0}},
    {L"CtrlDown", {KeyCode::CtrlDown, 0}}, {L"CtrlY", {KeyCode::CtrlY, 0}},
    {L"ShiftF1", {KeyCode::ShiftF1, 0}}, {L"ShiftF9", {KeyCode::ShiftF9, 0}},
    {L"AltShiftF9", {KeyCode::AltShiftF9, 0}},
};

// Enough Esc presses to close any stack of windows the host can open.
const int EscapesBeforeGivingUp = 64;

std::string Narrow(const std::wstring &text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// Names match in exact case. The key is written only on success and the error only on failure.
bool ParseKeyName(const std::wstring &name, Key *key, std::string *error)
{
    for (const NamedKey &named : NamedKeys) {
        if (name == named.name) {
            *key = named.key;
            return true;
        }
    }
    // Exactly four characters: {Altx} gives Alt with a lower-case x, while {Alt} and {AltXY} are
    // unknown names.
    if (name.size() == 4 && name.compare(0, 3, L"Alt") == 0) {
        key->code = KeyCode::Alt;
        key->ch = name[3];
        return true;
    }
    *error = "unknown key {" + Narrow(name) + "}";
    return false;
}

}  // namespace

bool ParseKeyScript(const std::wstring &text, std::vector<Key> *keys, std::string *error)
{
    for (size_t i = 0; i < text.size(); ++i) {
        Key key;
        if (text[i] == L'{') {
            size_t close = text.find(L'}', i + 1);
            if (close == std::wstring::npos) {
                *error = "a key name opened with { is not closed";
                return false;
            }
            if (!ParseKeyName(text.substr(i + 1, close - i - 1), &key, error))
                return false;
            // The loop's ++i then steps past the brace: in "{Up}a" i becomes 3, and the next
            // character read is the a.
            i = close;
        } else {
            key = MakeKey(KeyCode::Char, text[i]);
        }
        keys->push_back(key);
    }
    return true;
}

Key ScriptKeys::NextKey()
{
    if (next_ < keys_.size())
        return keys_[next_++];
    // The first 64 calls past the end give Esc; the 65th ends the process.
    if (++escapesAfterEnd_ > EscapesBeforeGivingUp) {
        // exit does not destroy the local objects of Run, so the console has to be closed here.
        CloseConsoleOutput();
        fprintf(stderr, "plughost: the keys ran out and Esc does not close the screen\n");
        exit(3);
    }
    return MakeKey(KeyCode::Esc);
}
