// The host's dialogs, for the plugins of either interface: the items drawn
// in a box and run until Enter or Esc.
#pragma once

#include <functional>
#include <vector>

#include "dialog_controls.h"
#include "ui.h"

// Tab and Shift+Tab move the focus (a group of radio buttons is one stop),
// Up/Down and Left/Right move within a group, Space selects a radio button,
// toggles a check box and presses a button, an edit field takes text,
// Ctrl+Down opens its history list or a combo box's list, Alt with a hotkey
// jumps to that item, F1 calls showHelp. Enter on a button gives its index,
// elsewhere the default button's index if an item is one, else the focused
// item's; a pressed button gives its index; Esc gives -1. Either way the
// controls hold the final state, and on a result other than -1 each history
// field's text goes into its list.
int RunDialog(Ui &ui, const Rect &dialog, const std::vector<DialogItem> &items,
              const std::function<void()> &showHelp, std::vector<DialogControl> *final);

// What a dialog with a procedure tells it while it runs, as the 3.x host
// does: each hook unset is not called. The procedure may name an item to
// focus meanwhile (requestedFocus), which the dialog takes after the hook.
struct DialogHooks {
    std::function<void(int focused)> started;      // before the first draw
    std::function<void(int item)> textChanged;     // an edit's text, after the key
    // A radio button chosen in place of another (-1: none was): false undoes it.
    std::function<bool(int was, int now)> radioChosen;
    // The dialog would close with this result (-1 Esc): false keeps it open.
    std::function<bool(int result)> closing;
    int requestedFocus = -1;
};

// RunDialog, with the procedure's hooks.
int RunDialog(Ui &ui, const Rect &dialog, const std::vector<DialogItem> &items,
              const std::function<void()> &showHelp, std::vector<DialogControl> *final,
              DialogHooks &hooks);
