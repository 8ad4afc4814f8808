// The host's 1.70 single-byte plugin interface: the records, call shapes and
// values this plugin exchanges with the file manager, declared byte for byte.
#pragma once

#include <windows.h>
#include <stddef.h>

// Gives the plugin and a 32-bit host one binary contract: numeric values for dialog items, flags
// and opening modes, records with fixed field offsets, and function pointers for calls back into
// the host. PluginStartupInfo carries those pointers; its Dialog entry takes an array of
// FarDialogItem, while PluginInfo describes menu strings and a command prefix. The assertions at
// the end stop the build when a field moves, which would otherwise show only at run time as wrong
// data.
#define FAR_API __stdcall

// Dialog item types.
enum {
    DI_TEXT = 0,
    DI_VTEXT = 1,
    DI_SINGLEBOX = 2,
    DI_DOUBLEBOX = 3,
    DI_EDIT = 4,
    DI_PSWEDIT = 5,
    DI_FIXEDIT = 6,
    DI_BUTTON = 7,
    DI_CHECKBOX = 8,
    DI_RADIOBUTTON = 9,
};

// Dialog item flags.
enum : DWORD {
    // Each flag is a separate bit, so several combine with OR in FarDialogItem::Flags.
    DIF_GROUP = 0x00000400,
    DIF_HISTORY = 0x00040000,
    DIF_USELASTHISTORY = 0x00200000,
};

// Message box flags.
enum : DWORD {
    FMSG_WARNING = 0x00000001,
    FMSG_LEFTALIGN = 0x00000010,
};

// Where OpenPlugin was called from.
enum {
    OPEN_DISKMENU = 0,
    OPEN_PLUGINSMENU = 1,
    OPEN_FINDLIST = 2,
    OPEN_SHORTCUT = 3,
    OPEN_COMMANDLINE = 4,
    OPEN_EDITOR = 5,
    OPEN_VIEWER = 6,
};

#pragma pack(push, 2)

// Items are passed as a contiguous array, so the size is also the stride: 36 bytes of fields
// before Data plus 512 of text make 548. A wrong size would misplace every item after the first.
struct FarDialogItem {
    int Type;
    int X1, Y1, X2, Y2;
    int Focus;
    union {
        int Selected;
        // Shares its four bytes with Selected, so an item holds either a state or a history name;
        // writing one overwrites the other.
        const char *History;
    };
    DWORD Flags;
    int DefaultButton;
    // The text is stored in the record itself, not pointed to, so it must fit 512 bytes with its
    // terminating zero.
    char Data[512];
};

// The calling convention is part of the type: under __stdcall the callee removes the arguments, so
// a changed parameter list would unbalance the stack.
typedef int(FAR_API *FARAPIDIALOG)(int ModuleNumber, int X1, int Y1, int X2, int Y2,
                                   const char *HelpTopic, FarDialogItem *Item, int ItemsNumber);
typedef int(FAR_API *FARAPIMESSAGE)(int ModuleNumber, DWORD Flags, const char *HelpTopic,
                                    const char *const *Items, int ItemsNumber, int ButtonsNumber);
typedef const char *(FAR_API *FARAPIGETMSG)(int ModuleNumber, int MsgId);

struct PluginStartupInfo {
    int StructSize;
    char ModuleName[MAX_PATH];
    int ModuleNumber;
    const char *RootKey;
    // Must stay although unused, because it keeps Dialog at offset 276.
    void *Menu;  // not used by this plugin
    FARAPIDIALOG Dialog;
    FARAPIMESSAGE Message;
    FARAPIGETMSG GetMsg;
    // Fills the record to its full size: 21 pointers of 4 bytes take 84, and 288 + 84 = 372.
    void *Other[21];  // further services and reserved slots, not used here
};

// Each list of strings is a pointer to an array with its count in a separate field, so the two
// must be changed together.
struct PluginInfo {
    int StructSize;
    DWORD Flags;
    const char *const *DiskMenuStrings;
    int *DiskMenuNumbers;
    int DiskMenuStringsNumber;
    const char *const *PluginMenuStrings;
    int PluginMenuStringsNumber;
    const char *const *PluginConfigStrings;
    int PluginConfigStringsNumber;
    const char *CommandPrefix;
    DWORD Reserved;
};

#pragma pack(pop)

// The offsets below count 4 bytes for each pointer; a 64-bit build stops here first.
static_assert(sizeof(void *) == 4, "the host is a 32-bit program");

static_assert(sizeof(FarDialogItem) == 548, "FarDialogItem size");
static_assert(offsetof(FarDialogItem, Type) == 0, "FarDialogItem.Type");
static_assert(offsetof(FarDialogItem, X1) == 4, "FarDialogItem.X1");
static_assert(offsetof(FarDialogItem, Y1) == 8, "FarDialogItem.Y1");
static_assert(offsetof(FarDialogItem, X2) == 12, "FarDialogItem.X2");
static_assert(offsetof(FarDialogItem, Y2) == 16, "FarDialogItem.Y2");
static_assert(offsetof(FarDialogItem, Focus) == 20, "FarDialogItem.Focus");
static_assert(offsetof(FarDialogItem, Selected) == 24, "FarDialogItem.Selected");
// Same offset as Selected, which confirms that the union adds only one slot.
static_assert(offsetof(FarDialogItem, History) == 24, "FarDialogItem.History");
static_assert(offsetof(FarDialogItem, Flags) == 28, "FarDialogItem.Flags");
static_assert(offsetof(FarDialogItem, DefaultButton) == 32, "FarDialogItem.DefaultButton");
static_assert(offsetof(FarDialogItem, Data) == 36, "FarDialogItem.Data");

static_assert(sizeof(PluginStartupInfo) == 372, "PluginStartupInfo size");
static_assert(offsetof(PluginStartupInfo, StructSize) == 0, "PluginStartupInfo.StructSize");
static_assert(offsetof(PluginStartupInfo, ModuleName) == 4, "PluginStartupInfo.ModuleName");
// 4 bytes of StructSize and the 260 of MAX_PATH put this at 264, already a multiple of 4, so no
// padding is needed.
static_assert(offsetof(PluginStartupInfo, ModuleNumber) == 264, "PluginStartupInfo.ModuleNumber");
static_assert(offsetof(PluginStartupInfo, RootKey) == 268, "PluginStartupInfo.RootKey");
static_assert(offsetof(PluginStartupInfo, Menu) == 272, "PluginStartupInfo.Menu");
static_assert(offsetof(PluginStartupInfo, Dialog) == 276, "PluginStartupInfo.Dialog");
static_assert(offsetof(PluginStartupInfo, Message) == 280, "PluginStartupInfo.Message");
static_assert(offsetof(PluginStartupInfo, GetMsg) == 284, "PluginStartupInfo.GetMsg");
static_assert(offsetof(PluginStartupInfo, Other) == 288, "PluginStartupInfo.Other");

// Eleven fields of 4 bytes each.
static_assert(sizeof(PluginInfo) == 44, "PluginInfo size");
static_assert(offsetof(PluginInfo, StructSize) == 0, "PluginInfo.StructSize");
static_assert(offsetof(PluginInfo, Flags) == 4, "PluginInfo.Flags");
static_assert(offsetof(PluginInfo, DiskMenuStrings) == 8, "PluginInfo.DiskMenuStrings");
static_assert(offsetof(PluginInfo, DiskMenuNumbers) == 12, "PluginInfo.DiskMenuNumbers");
static_assert(offsetof(PluginInfo, DiskMenuStringsNumber) == 16, "PluginInfo.DiskMenuStringsNumber");
static_assert(offsetof(PluginInfo, PluginMenuStrings) == 20, "PluginInfo.PluginMenuStrings");
static_assert(offsetof(PluginInfo, PluginMenuStringsNumber) == 24, "PluginInfo.PluginMenuStringsNumber");
static_assert(offsetof(PluginInfo, PluginConfigStrings) == 28, "PluginInfo.PluginConfigStrings");
static_assert(offsetof(PluginInfo, PluginConfigStringsNumber) == 32, "PluginInfo.PluginConfigStringsNumber");
static_assert(offsetof(PluginInfo, CommandPrefix) == 36, "PluginInfo.CommandPrefix");
static_assert(offsetof(PluginInfo, Reserved) == 40, "PluginInfo.Reserved");
