// Ids of the texts in the language files. The order is that of the quoted
// lines in every .lng file: the n-th line is id n.
#pragma once

enum MessageId {
    MsgMenuEntry,      // 0
    MsgErrorTitle,     // 1
    MsgCreateFailed,   // 2
    MsgFillerLine,     // 3
    MsgErrorButton,    // 4
    MsgDialogTitle,    // 5
    MsgUnused,         // 6, a placeholder line in the files
    MsgTypeGroup,      // 7
    MsgTypeC,          // 8
    MsgTypeCpp,        // 9
    MsgFileExists,     // 10
    MsgReplaceButton,  // 11
    MsgCancelButton,   // 12
    MsgNameNotUnicode, // 13
    MsgOneFileExists,  // 14
    MsgNoModuleName,   // 15
    MsgCount
};
