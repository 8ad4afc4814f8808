// The shapes every window is made of: frames with centred titles, separator
// lines, shadows, and texts with a highlighted hotkey.
#pragma once

#include <string>
#include <vector>

#include "screen.h"

enum class FrameStyle { Single, Double };

// Draws the frame's edges at the rectangle; the inside is left alone.
void DrawFrame(Screen &screen, const Rect &frame, FrameStyle style, WORD attributes);

// Centres " title " in the frame's top edge; an empty title draws nothing.
void DrawFrameTitle(Screen &screen, const Rect &frame, const std::wstring &title, WORD attributes);

// A single (or double) line across a double frame at row y, joined to its
// sides.
void DrawSeparator(Screen &screen, const Rect &frame, int y, WORD attributes, bool isDouble = false);

// Dims the two columns right of the area and the row below it.
void DrawShadow(Screen &screen, const Rect &area);

// A text as the plugin gives it: "&" marks the next character as the hotkey
// and is not shown, "&&" shows one "&".
struct Label {
    std::wstring text;
    int hotkeyAt = -1;  // index into text, -1 for none

    wchar_t Hotkey() const { return hotkeyAt < 0 ? 0 : text[hotkeyAt]; }
};
Label ParseLabel(const std::wstring &raw);

// The columns the label took.
int DrawLabel(Screen &screen, int x, int y, const Label &label, WORD attributes,
              WORD hotkeyAttributes);

// Whether a typed character picks the label's hotkey; letters match in
// either case.
bool HotkeyMatches(const Label &label, wchar_t typed);

// The first of the labels whose hotkey the typed character picks, or -1.
int LabelOfHotkey(const std::vector<Label> &labels, wchar_t typed);
