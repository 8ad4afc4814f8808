// The host's working copy of a plugin's dialog items while the dialog runs:
// where each is on the screen, its text and state, and how it is drawn.
#pragma once

#include <string>
#include <vector>

#include "drawing.h"
#include "edit_line.h"
#include "plugin/far_api.h"
#include "screen.h"

struct DialogControl {
    int type;
    Rect at;      // on the screen, before the cut at the dialog's area
    Label label;  // the item's Data for boxes and radio buttons
    EditLine edit{"", sizeof(FarDialogItem::Data) - 1};
    std::string history;  // the history list's name, for an edit with DIF_HISTORY
    bool selected = false;
    int group = -1;  // radio buttons only: the same number for one group
};

// Where a dialog asked for at (x1, y1)-(x2, y2) lies on the screen:
// x1 = y1 = -1 centres it, x2 and y2 then being its width and height. It is
// kept on the screen (window_placement.h).
Rect PlaceDialog(const Screen &screen, int x1, int y1, int x2, int y2);

// Reads the items: an empty edit with DIF_USELASTHISTORY starts with its
// list's newest entry, and DIF_GROUP starts a group of radio buttons.
std::vector<DialogControl> MakeControls(const FarDialogItem *items, int count, const Rect &dialog);

// Item types this host does not draw, for telling the plugin's author.
std::vector<int> UnsupportedTypes(const FarDialogItem *items, int count);

bool Focusable(const DialogControl &control);

// The dialog's background and every item, cut at the dialog's area; the
// cursor goes to the focused item.
void DrawDialog(Screen &screen, const Rect &dialog, std::vector<DialogControl> &controls,
                int focused);

// Gives the final text and radio state back to the plugin's items.
void StoreControls(const std::vector<DialogControl> &controls, FarDialogItem *items);
