// The host's Dialog service: the plugin's items drawn in a box and run
// until Enter or Esc.
#pragma once

#include <functional>

#include "plugin/far_api.h"
#include "ui.h"

// Tab and Shift+Tab move the focus (a group of radio buttons is one stop),
// Up/Down and Left/Right move within a group, Space selects, an edit field
// takes text, Ctrl+Down opens its history list, Alt with a hotkey jumps to
// that item, F1 calls showHelp. Enter gives the focused item's index, Esc
// gives -1; either way each item's Data and Selected hold the final state,
// and on Enter each history field's text goes into its list.
int RunDialog(Ui &ui, const Rect &dialog, FarDialogItem *items, int count,
              const std::function<void()> &showHelp);
