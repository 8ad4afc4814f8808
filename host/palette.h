// The host's colours as console attributes: background in the high nibble,
// foreground in the low one (0 black, 1 blue, 3 cyan, 4 red, 7 light gray,
// 8 dark gray, E yellow, F white; 8 and up are the bright ones).
#pragma once

#include <windows.h>

namespace palette {

// What lies behind every window: the panel blue, with the status lines.
const WORD Desktop = 0x1B;
const WORD StatusLine = 0x30;
// The command line on the last row, in the console's own colours.
const WORD CommandLine = 0x07;

// Menus: the plugins menu and a history list.
const WORD MenuText = 0x3F;
const WORD MenuHotkey = 0x3E;
const WORD MenuSelected = 0x0F;

// Dialogs and ordinary message boxes.
const WORD DialogText = 0x70;
const WORD DialogHotkey = 0x7E;
const WORD DialogEdit = 0x30;
const WORD DialogFocusedButton = 0x30;
const WORD DialogFocusedHotkey = 0x3E;

// Warning message boxes.
const WORD WarningText = 0x4F;
const WORD WarningHotkey = 0x4E;
const WORD WarningFocusedButton = 0x70;
const WORD WarningFocusedHotkey = 0x7E;

// The help window.
const WORD HelpText = 0x30;
const WORD HelpHighlight = 0x3F;
const WORD HelpLink = 0x3E;
const WORD HelpSelectedLink = 0x0E;

// A window's shadow keeps the characters under it and dims them.
const WORD Shadow = 0x08;

}  // namespace palette
