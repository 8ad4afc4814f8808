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
    MsgNoFileName,          // a refusal: the name makes no file name
    MsgNameNotKept,         // a refusal: the file system would cut the name
    MsgLicenceMissing,      // the licence file: missing
    MsgLicenceUnreadable,   //   cannot be read
    MsgLicenceTooLarge,     //   over 64 KiB
    MsgLicenceNotUtf8,      //   not UTF-8
    MsgOptionsTitle,        // the options dialog: title
    MsgSourceSuffix,        //   its items' labels
    MsgHeaderSuffix,
    MsgGuardStyle,
    MsgLicenceFile,
    MsgOpenInEditor,
    MsgCommandPrefix,
    MsgOkButton,
    MsgPrefixHasColon,      // a prefix refused: why
    MsgPrefixHasBlank,
    MsgPrefixHasSlash,
    MsgPrefixIsDrive,
    MsgPrefixHasQuote,      // far2l's own refusals of a prefix
    MsgPrefixHasOnlySlash,
    MsgPrefixTooLong,
    MsgCount
};
