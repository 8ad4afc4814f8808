// The host's editor window: a file's text, a status line on top with its
// title, code page and the cursor's place. It only shows the text: the keys
// move the cursor and scroll, Esc closes it.
#pragma once

#include <string>
#include <vector>

#include "screen.h"
#include "ui.h"

struct EditorWindow {
    std::wstring path;   // the full path, for telling open files apart
    std::wstring title;  // the status line's text: the path unless the plugin gave one
    std::wstring codePageName;
    std::vector<std::wstring> lines;  // tabs expanded
    Rect at;             // the window on the screen
    int line = 0, column = 0;  // the cursor, 0-based
    int top = 0, left = 0;     // the first line and column shown
};

// Puts the window on the screen as it is now, without waiting for a key.
void DrawEditor(Screen &screen, EditorWindow &editor);

// Up/Down, PgUp/PgDn, Home/End and Left/Right move the cursor, the text
// scrolling to keep it shown; Esc closes the window. The screen under it
// comes back.
void RunEditor(Ui &ui, EditorWindow &editor);
