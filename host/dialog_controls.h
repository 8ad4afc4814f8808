// The host's working copy of a plugin's dialog items while the dialog runs:
// where each is on the screen, its text and state, and how it is drawn.
#pragma once

#include <string>
#include <vector>

#include "drawing.h"
#include "edit_line.h"
#include "screen.h"

// The item types the host draws, numbered as in both plugin interfaces.
enum DialogItemType {
    ItemText = 0,
    ItemSingleBox = 2,
    ItemDoubleBox = 3,
    ItemEdit = 4,
    ItemButton = 7,
    ItemCheckBox = 8,
    ItemRadioButton = 9,
    ItemComboBox = 10,
};

// One dialog item as a plugin of either interface asked for it.
struct DialogItem {
    int type = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool focus = false;
    bool selected = false;
    bool startsGroup = false;    // DIF_GROUP
    bool defaultButton = false;  // Enter gives this item's index
    std::wstring data;
    std::wstring history;  // the history list's name, for an edit with DIF_HISTORY
    bool useLastHistory = false;
    bool manualHistory = false;  // DIF_MANUALADDHISTORY: Enter adds nothing to the list
    size_t maxLength = 0;
    unsigned codePage = 0;  // an edit of a 1.x plugin: the characters it can hold
    intptr_t check = 0;       // a check box's state as given, handed back until toggled
    bool threeState = false;  // DIF_3STATE: the check box also takes the third state
    bool centerGroup = false;  // DIF_CENTERGROUP: the row's buttons centred together
    bool separator = false;    // a text with DIF_SEPARATOR: a line across the frame
    bool disabled = false;     // DIF_DISABLE: drawn, never focused
    bool dropDownList = false;  // DIF_DROPDOWNLIST: the combo's text is one of its list
    bool listHotkeys = false;   // DIF_LISTNOAMPERSAND: "&" in the list marks hotkeys
    std::vector<std::wstring> list;  // a combo box's items
    int listSelected = 0;            // the one LIF_SELECTED marks, else the first
    bool listChosen = false;         // an item had LIF_SELECTED: its text is the combo's
};

struct DialogControl {
    int type;
    Rect at;      // on the screen, before the cut at the dialog's area
    Label label;  // the item's text for boxes and radio buttons
    EditLine edit{L"", 0};
    std::wstring history;
    bool selected = false;
    int group = -1;  // radio buttons only: the same number for one group
    intptr_t check = 0;
    bool threeState = false;
    bool defaultButton = false;
    bool separator = false;
    bool disabled = false;
    bool dropDownList = false;
    bool listHotkeys = false;
    std::vector<std::wstring> list;
    int listPos = 0;
};

// Where a dialog asked for at (x1, y1)-(x2, y2) lies on the screen:
// x1 = y1 = -1 centres it, x2 and y2 then being its width and height. It is
// kept on the screen (window_placement.h).
Rect PlaceDialog(const Screen &screen, int x1, int y1, int x2, int y2);

// Reads the items: an empty edit with DIF_USELASTHISTORY starts with its
// list's newest entry, and DIF_GROUP starts a group of radio buttons.
std::vector<DialogControl> MakeControls(const std::vector<DialogItem> &items, const Rect &dialog);

// Item types this host does not draw, for telling the plugin's author.
std::vector<int> UnsupportedTypes(const std::vector<DialogItem> &items);

bool Focusable(const DialogControl &control);

// The dialog's background and every item, cut at the dialog's area; the
// cursor goes to the focused item.
void DrawDialog(Screen &screen, const Rect &dialog, std::vector<DialogControl> &controls,
                int focused);
