// A framed list to pick one line from: the plugins menu, and the history
// list that opens under an edit field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui.h"

struct ListMenuRequest {
    std::wstring title;
    std::vector<std::wstring> items;
    bool hotkeys = true;  // "&" in an item marks its hotkey; else items are shown as they are
    int selected = 0;
    // Centred on the screen unless placed: then the frame starts at
    // (left, top), is width columns wide, and as tall as the room below.
    bool placed = false;
    int left = 0, top = 0, width = 0;
    // Sees every key first, with the item selected then; the menu leaves a
    // key taken to it, and closes with -2 for one that closes it.
    enum class KeyAnswer { NotTaken, Taken, Close };
    std::function<KeyAnswer(const Key &key, int selected)> keyFirst;
    // Where the cursor shows while the menu is up (the command line's
    // place); none when cursorX is -1.
    int cursorX = -1, cursorY = -1;
};

// Up/Down, Home/End and PgUp/PgDn move the selection, Enter or an item's
// hotkey picks: the item's index. Esc gives -1, a key that keyFirst closes it
// with -2.
int RunListMenu(Ui &ui, const ListMenuRequest &request);
