// The host's message box: a title, body lines, separators and buttons in a
// frame, in the dialog colours or, for a warning, white on red.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui.h"

struct MessageBoxRequest {
    bool warning = false;    // white on red instead of the dialog colours
    bool leftAlign = false;  // body lines start at the left, else centred
    std::wstring title;
    // "\x01" is a single line across the frame, "\x02" a double one.
    std::vector<std::wstring> body;
    std::vector<std::wstring> buttons;  // "&" marks a hotkey
    std::function<void()> showHelp;  // for F1; may be empty
};

// Left/Right and Tab/Shift+Tab move between the buttons, Enter or a
// button's hotkey chooses one: its index from 0. Esc gives -1. A box without
// buttons is drawn and left on the screen, and gives -1 at once.
int ShowMessageBox(Ui &ui, const MessageBoxRequest &request);
