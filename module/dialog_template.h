// The command's own description of a dialog item, from which each host
// binding makes the items of its host.
#pragma once

#include "portable.h"
#include <stdint.h>

// One dialog item. Text is a message id when below MessageTextLimit,
// otherwise the address of a literal string.
struct DialogItemTemplate {
    int Type;
    int X1, Y1, X2, Y2;
    int Focus;
    intptr_t Selected;  // a radio state, or for the edit item its history name
    DWORD Flags;
    int DefaultButton;
    const TCHAR *Text;
};

enum { MessageTextLimit = 2000 };

// Item types and flags as the command's table names them; every host
// generation numbers them alike.
enum {
    DialogText = 0,
    DialogSingleBox = 2,
    DialogDoubleBox = 3,
    DialogEdit = 4,
    DialogButton = 7,
    DialogCheckBox = 8,
    DialogRadioButton = 9,
    DialogComboBox = 10,
};
enum : DWORD {
    DialogGroup = 0x00000400,
    DialogCenterGroup = 0x00004000,
    DialogListNoAmpersand = 0x00020000,
    DialogHistory = 0x00040000,
    DialogDropDownList = 0x00100000,
    DialogUseLastHistory = 0x00200000,
};
