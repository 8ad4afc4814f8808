// far2l's native plugin interface, the part this plugin uses: the records
// and values of the FAR 2 generation as far2l builds them on Linux and macOS
// (wchar_t of 4 bytes, every record packed to 2 bytes, the platform's plain
// C calling convention). The project's own declarations, checked by size and
// offset below for x86-64 and aarch64 (LP64) and i386.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifndef FAR2L_API_NAMESPACE
// Declares the binary contract between the host and this plugin: the host passes a
// PluginStartupInfo whose function slots the plugin calls with the records, flags and message
// numbers declared here. Dialogs go through DialogInit, DialogRun, SendDlgMessage and DialogFree
// in that order, sharing one handle, while panels are read and refreshed through Control with the
// FCTL_ commands. Since both sides must agree on every byte, the records are packed to 2 bytes and
// the static_asserts at the end stop the build when a field moves. The namespace name can be set
// before inclusion, which keeps same-named records of another interface apart.
#define FAR2L_API_NAMESPACE far2l_api
#endif

namespace FAR2L_API_NAMESPACE {

typedef void *HANDLE;
// Exactly 32 bits on LP64 too, where the platform's unsigned long takes 8 bytes; a wider type
// would shift every field that follows a DWORD.
typedef uint32_t DWORD;
typedef int32_t LONG;  // 32 bits, as in Win64, not the platform's long
typedef int BOOL;
// The three _PTR types follow the pointer width, 8 bytes on LP64 and 4 on i386, so they can carry
// either a number or a cast pointer.
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t DWORD_PTR;

// Has the same bit pattern as ActivePanel(), so a handle of -1 can be told apart only by the call
// it belongs to. These are functions, not constants, because reinterpret_cast is not allowed in a
// constant expression.
inline HANDLE InvalidHandle() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
inline HANDLE ActivePanel() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
inline HANDLE PassivePanel() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

// (major << 16) | minor; 2.6 is the interface version every far2l takes.
const int FarMinimumVersion = (2 << 16) | 6;

enum { OPEN_PLUGINSMENU = 1, OPEN_COMMANDLINE = 4 };

// Message flags: FMSG_LEFTALIGN and FMSG_ALLINONE keep their 1.x values.
enum : DWORD {
    // The unsigned 32-bit base type lets flags be combined and passed as DWORD without a cast:
    // FMSG_WARNING | FMSG_ALLINONE gives 0x21. Don't mix in the 3.x values: all-in-one is 0x10
    // there, which means left alignment here.
    FMSG_WARNING = 0x1,
    FMSG_ERRORTYPE = 0x2,
    FMSG_KEEPBACKGROUND = 0x4,
    FMSG_LEFTALIGN = 0x10,
    FMSG_ALLINONE = 0x20,
    FMSG_MB_OK = 0x10000,
};

// Dialog item types and flags, 32-bit.
enum {
    DI_TEXT = 0, DI_SINGLEBOX = 2, DI_DOUBLEBOX = 3, DI_EDIT = 4, DI_BUTTON = 7,
    DI_CHECKBOX = 8, DI_RADIOBUTTON = 9, DI_COMBOBOX = 10,
};
enum : DWORD {
    // These bits go into FarDialogItem::Flags, which is 32 bits wide here. An edit line that keeps
    // a history and starts with its last entry combines DIF_HISTORY | DIF_USELASTHISTORY,
    // 0x240000.
    DIF_GROUP = 0x400,
    DIF_CENTERGROUP = 0x4000,
    DIF_MANUALADDHISTORY = 0x8000,
    DIF_LISTNOAMPERSAND = 0x20000,
    DIF_HISTORY = 0x40000,
    DIF_DROPDOWNLIST = 0x100000,
    DIF_USELASTHISTORY = 0x200000,
};
// List item flags.
enum : DWORD { LIF_SELECTED = 0x10000 };

// Editor flags, and the code page of the files this plugin writes.
enum : DWORD { EF_NONMODAL = 0x1, EF_IMMEDIATERETURN = 0x100 };
enum : unsigned { CP_UTF8 = 65001 };
enum { BSTATE_UNCHECKED = 0, BSTATE_CHECKED = 1 };

// Dialog messages, and the notifications a dialog procedure gets (DN_CLOSE
// shares its number with DM_CLOSE).
enum {
    // Each number is given explicitly, so the order of the lines has no meaning. Some differ from
    // the 3.x interface: DN_CLOSE is 4117 there and DM_GETCONSTTEXTPTR is 63, so code shared
    // between the two must use the names and not the numbers.
    DN_CLOSE = 1,
    DM_ENABLEREDRAW = 3,
    DM_GETDLGDATA = 4,
    DM_SETFOCUS = 13,
    DM_SETTEXTPTR = 22,
    DM_ADDHISTORY = 24,
    DN_BTNCLICK = 0x1001,
    DN_EDITCHANGE = 0x1007,
    DN_INITDIALOG = 0x100C,
    DM_GETTEXT = 7,
    DM_GETTEXTLENGTH = 8,
    DM_GETTEXTPTR = 21,
    DM_GETCHECK = 25,
    DM_LISTGETCURPOS = 30,
    DM_GETCONSTTEXTPTR = 64,
};

// Panel commands (the 2.x numbers) and panel types.
enum {
    FCTL_GETPANELINFO = 1,
    FCTL_UPDATEPANEL = 2,
    FCTL_REDRAWPANEL = 3,
    // From here the numbers are one higher than their 3.x counterparts (21 there for the panel
    // item). A 3.x 24, which asks for the panel's folder, would ask for the current item here.
    FCTL_GETPANELITEM = 22,
    FCTL_GETCURRENTPANELITEM = 24,
    FCTL_GETPANELDIR = 25,
};
// PTYPE_FILEPANEL is zero, so a zero-filled PanelInfo looks like a file panel; check the result of
// the call that fills it before relying on PanelType.
enum { PTYPE_FILEPANEL = 0, PTYPE_TREEPANEL = 1, PTYPE_QVIEWPANEL = 2, PTYPE_INFOPANEL = 3 };

enum { ACTL_GETFARVERSION = 0 };

#pragma pack(push, 2)

// To join the halves, widen the high one before shifting: high 1 and low 5 give (1 << 32) + 5 =
// 4294967301. Shifting the 32-bit value itself by 32 is undefined.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// Must stay 16 bytes: PanelInfo holds it at offset 8 and expects ItemsNumber at 24. With an 8-byte
// long it would take 32.
struct RECT {
    LONG left, top, right, bottom;
};

// Focus and the default button are int fields of their own here, whereas 3.x makes them flags. The
// record stores only pointers to its texts and lists, so what they point to must outlive the
// dialog's use of it.
struct FarDialogItem {
    int Type;
    int X1, Y1, X2, Y2;
    int Focus;
    union {
        // The first union member, hence the one a plain braced initializer sets. It spans the
        // whole union, so a 0 here clears all 8 bytes on LP64, while writing Selected touches only
        // 4.
        DWORD_PTR Reserved;
        int Selected;
        // Shares its storage with Selected, Mask and ListItems, so an item can hold just one of
        // them; setting a history name overwrites a check state.
        const wchar_t *History;
        const wchar_t *Mask;
        // For a combo box this is the address of a FarList, untyped because that record is
        // declared further down.
        void *ListItems;
    };
    DWORD Flags;
    int DefaultButton;
    const wchar_t *PtrData;
    size_t MaxLen;
};

struct FarListItem {
    DWORD Flags;
    const wchar_t *Text;
    DWORD Reserved[3];
};

struct FarList {
    int ItemsNumber;
    FarListItem *Items;
};

struct FarDialogItemData {
    size_t PtrLength;
    wchar_t *PtrData;
};

// Has no StructSize, unlike the 3.x record of the same name, and no pointer-sized field, which is
// why its layout is the same on every supported platform.
struct PanelInfo {
    int PanelType;
    int Plugin;
    RECT PanelRect;
    int ItemsNumber;
    int SelectedItemsNumber;
    int CurrentItem;
    int TopPanelItem;
    int Visible;
    int Focus;
    int ViewMode;
    int SortMode;
    DWORD Flags;
    DWORD Reserved;
};

struct PanelRedrawInfo {
    int CurrentItem;
    int TopPanelItem;
};

struct FAR_FIND_DATA {
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    uint64_t nPhysicalSize;
    uint64_t nFileSize;
    DWORD dwFileAttributes;
    DWORD dwUnixMode;
    // The name lies outside the record, so copying the struct copies only the address; copy the
    // text too if it must outlast the buffer it came from.
    wchar_t *lpwszFileName;
};

struct PluginPanelItem {
    FAR_FIND_DATA FindData;
    DWORD_PTR UserData;
    DWORD Flags;
    DWORD NumberOfLinks;
    const wchar_t *Description;
    const wchar_t *Owner;
    const wchar_t *Group;
    const wchar_t *const *CustomColumnData;
    int CustomColumnNumber;
    DWORD CRC32;
    DWORD_PTR Reserved[2];
};

// Each string array is a pointer paired with its own count, and the record carries addresses only,
// so the arrays and strings must stay alive after the function that fills it returns. Static
// storage meets that.
struct PluginInfo {
    int StructSize;
    DWORD Flags;
    const wchar_t *const *DiskMenuStrings;
    int *Reserved0;
    int DiskMenuStringsNumber;
    const wchar_t *const *PluginMenuStrings;
    int PluginMenuStringsNumber;
    const wchar_t *const *PluginConfigStrings;
    int PluginConfigStringsNumber;
    const wchar_t *CommandPrefix;
    DWORD SysID;
};

// Serves both for the plugin's own handler, passed to DialogInit, and for the host's DefDlgProc,
// so a handler can forward a message it does not treat with its four arguments unchanged.
typedef LONG_PTR (*FARWINDOWPROC)(HANDLE dialog, int message, int param1, LONG_PTR param2);

typedef const wchar_t *(*FARAPIGETMSG)(INT_PTR moduleNumber, int msgId);
typedef int (*FARAPIMESSAGE)(INT_PTR moduleNumber, DWORD flags, const wchar_t *helpTopic,
                             const wchar_t *const *items, int itemsNumber, int buttonsNumber);
// The returned handle is what DialogRun, SendDlgMessage and DialogFree take. Read the controls'
// values before DialogFree, as the handle is dead afterwards; InvalidHandle() marks a failed
// creation.
typedef HANDLE (*FARAPIDIALOGINIT)(INT_PTR moduleNumber, int x1, int y1, int x2, int y2,
                                   const wchar_t *helpTopic, FarDialogItem *items,
                                   unsigned int itemsNumber, DWORD reserved, DWORD flags,
                                   FARWINDOWPROC dialogProc, LONG_PTR param);
typedef int (*FARAPIDIALOGRUN)(HANDLE dialog);
typedef void (*FARAPIDIALOGFREE)(HANDLE dialog);
// The result is pointer-wide because some messages, such as DM_GETCONSTTEXTPTR, return an address;
// keeping it in an int would cut it in half on LP64.
typedef LONG_PTR (*FARAPISENDDLGMESSAGE)(HANDLE dialog, int message, int param1, LONG_PTR param2);
// param2 is an integer as wide as a pointer, so a record's address needs a reinterpret_cast, and
// the compiler cannot check that it suits the command.
typedef int (*FARAPICONTROL)(HANDLE panel, int command, int param1, LONG_PTR param2);
typedef INT_PTR (*FARAPIADVCONTROL)(INT_PTR moduleNumber, int command, void *param1, void *param2);
typedef BOOL (*FARAPISHOWHELP)(const wchar_t *moduleName, const wchar_t *topic, DWORD flags);
typedef int (*FARAPIEDITOR)(const wchar_t *fileName, const wchar_t *title, int x1, int y1, int x2,
                            int y2, DWORD flags, int startLine, int startChar,
                            unsigned int codePage);
// Only holds a slot at its right width. To call such a service, first give its slot the real
// signature; since function pointers are equally wide here, no later field moves.
typedef void (*FARAPIANY)();  // a service this plugin does not call

// The standard functions' record: 78 pointer-sized slots after StructSize,
// none of which the command calls; slot 17 is BoxSymbols, a data pointer.
struct FarStandardFunctions {
    // An int, not size_t as in 3.x, so with 2-byte packing the first slot begins at offset 4 even
    // on LP64.
    int StructSize;
    FARAPIANY Functions1To16[16];
    const wchar_t *BoxSymbols;
    FARAPIANY Functions18To78[61];
};

struct PluginStartupInfo {
    int StructSize;
    const wchar_t *ModuleName;
    // Identifies this plugin to the host: it is the first argument of Message, GetMsg, DialogInit
    // and AdvControl.
    INT_PTR ModuleNumber;
    const wchar_t *RootKey;
    FARAPIANY Menu;
    FARAPIMESSAGE Message;
    FARAPIGETMSG GetMsg;
    FARAPICONTROL Control;
    FARAPIANY SaveScreen;
    FARAPIANY RestoreScreen;
    FARAPIANY GetDirList;
    FARAPIANY GetPluginDirList;
    FARAPIANY FreeDirList;
    FARAPIANY FreePluginDirList;
    FARAPIANY Viewer;
    FARAPIEDITOR Editor;
    FARAPIANY CmpName;
    FARAPIANY Text;
    FARAPIANY EditorControl;
    // Points to a separate record, so copying PluginStartupInfo does not copy the functions; keep
    // a copy of that record as well if it is needed later.
    FarStandardFunctions *FSF;
    FARAPISHOWHELP ShowHelp;
    FARAPIADVCONTROL AdvControl;
    FARAPIANY AdvControlAsync;
    FARAPIANY InputBox;
    FARAPIDIALOGINIT DialogInit;
    FARAPIDIALOGRUN DialogRun;
    FARAPIDIALOGFREE DialogFree;
    FARAPISENDDLGMESSAGE SendDlgMessage;
    FARWINDOWPROC DefDlgProc;
    // Unused but required: without it ViewerControl and the slots after it would slide down by one
    // pointer.
    DWORD_PTR Reserved;
    FARAPIANY ViewerControl;
    FARAPIANY PluginsControl;
    FARAPIANY FileFilterControl;
    FARAPIANY RegExpControl;
    FARAPIANY ColorDialog;
};

#pragma pack(pop)

// The layout far2l was measured with: x86-64 and aarch64 alike (LP64), and
// i386, where every pointer-sized field takes 4 bytes.
#define FAR2L_CHECK(type, field, lp64, i386)                                               \
    static_assert(offsetof(type, field) == (sizeof(void *) == 8 ? (lp64) : (i386)),      \
                  #type "::" #field " is not where far2l has it")
#define FAR2L_CHECK_SIZE(type, lp64, i386)                                                \
    static_assert(sizeof(type) == (sizeof(void *) == 8 ? (lp64) : (i386)),                \
                  "sizeof(" #type ") is not far2l's");                                      \
    static_assert(alignof(type) <= 2, #type " is not packed to 2 bytes")

// Fails under options such as -fshort-wchar, with which every string passed to the host would be
// misread.
static_assert(sizeof(wchar_t) == 4, "far2l's wide strings are UTF-32");
// Needed because the checks treat any pointer size other than 8 as i386.
static_assert(sizeof(void *) == 8 || sizeof(void *) == 4, "a 32- or 64-bit build");

// One 4-byte int and 34 pointer-sized slots: 4 + 34 * 8 = 276, or 4 + 34 * 4 = 140. Natural
// alignment on LP64 would put ModuleName at 8 and give 280.
FAR2L_CHECK_SIZE(PluginStartupInfo, 276, 140);
FAR2L_CHECK(PluginStartupInfo, StructSize, 0, 0);
FAR2L_CHECK(PluginStartupInfo, ModuleName, 4, 4);
FAR2L_CHECK(PluginStartupInfo, ModuleNumber, 12, 8);
FAR2L_CHECK(PluginStartupInfo, RootKey, 20, 12);
FAR2L_CHECK(PluginStartupInfo, Menu, 28, 16);
FAR2L_CHECK(PluginStartupInfo, Message, 36, 20);
FAR2L_CHECK(PluginStartupInfo, GetMsg, 44, 24);
FAR2L_CHECK(PluginStartupInfo, Control, 52, 28);
FAR2L_CHECK(PluginStartupInfo, SaveScreen, 60, 32);
FAR2L_CHECK(PluginStartupInfo, RestoreScreen, 68, 36);
FAR2L_CHECK(PluginStartupInfo, GetDirList, 76, 40);
FAR2L_CHECK(PluginStartupInfo, GetPluginDirList, 84, 44);
FAR2L_CHECK(PluginStartupInfo, FreeDirList, 92, 48);
FAR2L_CHECK(PluginStartupInfo, FreePluginDirList, 100, 52);
FAR2L_CHECK(PluginStartupInfo, Viewer, 108, 56);
FAR2L_CHECK(PluginStartupInfo, Editor, 116, 60);
FAR2L_CHECK(PluginStartupInfo, CmpName, 124, 64);
FAR2L_CHECK(PluginStartupInfo, Text, 132, 68);
FAR2L_CHECK(PluginStartupInfo, EditorControl, 140, 72);
FAR2L_CHECK(PluginStartupInfo, FSF, 148, 76);
FAR2L_CHECK(PluginStartupInfo, ShowHelp, 156, 80);
FAR2L_CHECK(PluginStartupInfo, AdvControl, 164, 84);
FAR2L_CHECK(PluginStartupInfo, AdvControlAsync, 172, 88);
FAR2L_CHECK(PluginStartupInfo, InputBox, 180, 92);
FAR2L_CHECK(PluginStartupInfo, DialogInit, 188, 96);
FAR2L_CHECK(PluginStartupInfo, DialogRun, 196, 100);
FAR2L_CHECK(PluginStartupInfo, DialogFree, 204, 104);
FAR2L_CHECK(PluginStartupInfo, SendDlgMessage, 212, 108);
FAR2L_CHECK(PluginStartupInfo, DefDlgProc, 220, 112);
FAR2L_CHECK(PluginStartupInfo, Reserved, 228, 116);
FAR2L_CHECK(PluginStartupInfo, ViewerControl, 236, 120);
FAR2L_CHECK(PluginStartupInfo, PluginsControl, 244, 124);
FAR2L_CHECK(PluginStartupInfo, FileFilterControl, 252, 128);
FAR2L_CHECK(PluginStartupInfo, RegExpControl, 260, 132);
FAR2L_CHECK(PluginStartupInfo, ColorDialog, 268, 136);

// 4 + 78 * 8 = 628 and 4 + 78 * 4 = 316; BoxSymbols follows 16 slots, at 4 + 16 * 8 = 132.
FAR2L_CHECK_SIZE(FarStandardFunctions, 628, 316);
FAR2L_CHECK(FarStandardFunctions, Functions1To16, 4, 4);
FAR2L_CHECK(FarStandardFunctions, BoxSymbols, 132, 68);
FAR2L_CHECK(FarStandardFunctions, Functions18To78, 140, 72);

FAR2L_CHECK_SIZE(PluginInfo, 64, 44);
FAR2L_CHECK(PluginInfo, StructSize, 0, 0);
FAR2L_CHECK(PluginInfo, Flags, 4, 4);
FAR2L_CHECK(PluginInfo, DiskMenuStrings, 8, 8);
FAR2L_CHECK(PluginInfo, Reserved0, 16, 12);
FAR2L_CHECK(PluginInfo, DiskMenuStringsNumber, 24, 16);
FAR2L_CHECK(PluginInfo, PluginMenuStrings, 28, 20);
FAR2L_CHECK(PluginInfo, PluginMenuStringsNumber, 36, 24);
FAR2L_CHECK(PluginInfo, PluginConfigStrings, 40, 28);
FAR2L_CHECK(PluginInfo, PluginConfigStringsNumber, 48, 32);
FAR2L_CHECK(PluginInfo, CommandPrefix, 52, 36);
FAR2L_CHECK(PluginInfo, SysID, 60, 40);

// On LP64 the natural layout happens to be the same, but on i386 the 4-byte union pulls Flags from
// 32 back to 28.
FAR2L_CHECK_SIZE(FarDialogItem, 56, 44);
FAR2L_CHECK(FarDialogItem, Type, 0, 0);
FAR2L_CHECK(FarDialogItem, X1, 4, 4);
FAR2L_CHECK(FarDialogItem, Y1, 8, 8);
FAR2L_CHECK(FarDialogItem, X2, 12, 12);
FAR2L_CHECK(FarDialogItem, Y2, 16, 16);
FAR2L_CHECK(FarDialogItem, Focus, 20, 20);
FAR2L_CHECK(FarDialogItem, Selected, 24, 24);
FAR2L_CHECK(FarDialogItem, History, 24, 24);
FAR2L_CHECK(FarDialogItem, Flags, 32, 28);
FAR2L_CHECK(FarDialogItem, DefaultButton, 36, 32);
FAR2L_CHECK(FarDialogItem, PtrData, 40, 36);
FAR2L_CHECK(FarDialogItem, MaxLen, 48, 40);

// On LP64 Text starts at 4, directly after Flags, and the total is 4 + 8 + 12 = 24; unpacked, it
// would start at 8 and array elements would be 32 bytes apart.
FAR2L_CHECK_SIZE(FarListItem, 24, 20);
FAR2L_CHECK(FarListItem, Flags, 0, 0);
FAR2L_CHECK(FarListItem, Text, 4, 4);
FAR2L_CHECK(FarListItem, Reserved, 12, 8);

FAR2L_CHECK_SIZE(FarList, 12, 8);
FAR2L_CHECK(FarList, ItemsNumber, 0, 0);
FAR2L_CHECK(FarList, Items, 4, 4);

FAR2L_CHECK_SIZE(FarDialogItemData, 16, 8);
FAR2L_CHECK(FarDialogItemData, PtrLength, 0, 0);
FAR2L_CHECK(FarDialogItemData, PtrData, 8, 4);

FAR2L_CHECK_SIZE(PanelInfo, 64, 64);
FAR2L_CHECK(PanelInfo, PanelType, 0, 0);
FAR2L_CHECK(PanelInfo, Plugin, 4, 4);
FAR2L_CHECK(PanelInfo, PanelRect, 8, 8);
FAR2L_CHECK(PanelInfo, ItemsNumber, 24, 24);
FAR2L_CHECK(PanelInfo, SelectedItemsNumber, 28, 28);
FAR2L_CHECK(PanelInfo, CurrentItem, 32, 32);
FAR2L_CHECK(PanelInfo, TopPanelItem, 36, 36);
FAR2L_CHECK(PanelInfo, Visible, 40, 40);
FAR2L_CHECK(PanelInfo, Focus, 44, 44);
FAR2L_CHECK(PanelInfo, ViewMode, 48, 48);
FAR2L_CHECK(PanelInfo, SortMode, 52, 52);
FAR2L_CHECK(PanelInfo, Flags, 56, 56);
FAR2L_CHECK(PanelInfo, Reserved, 60, 60);

FAR2L_CHECK_SIZE(PanelRedrawInfo, 8, 8);
FAR2L_CHECK(PanelRedrawInfo, CurrentItem, 0, 0);
FAR2L_CHECK(PanelRedrawInfo, TopPanelItem, 4, 4);

// Only the last field differs in width: 48 + 8 = 56 against 48 + 4 = 52. FILETIME has no check of
// its own, but the 8-byte steps between the three times pin its size.
FAR2L_CHECK_SIZE(FAR_FIND_DATA, 56, 52);
FAR2L_CHECK(FAR_FIND_DATA, ftCreationTime, 0, 0);
FAR2L_CHECK(FAR_FIND_DATA, ftLastAccessTime, 8, 8);
FAR2L_CHECK(FAR_FIND_DATA, ftLastWriteTime, 16, 16);
FAR2L_CHECK(FAR_FIND_DATA, nPhysicalSize, 24, 24);
FAR2L_CHECK(FAR_FIND_DATA, nFileSize, 32, 32);
FAR2L_CHECK(FAR_FIND_DATA, dwFileAttributes, 40, 40);
FAR2L_CHECK(FAR_FIND_DATA, dwUnixMode, 44, 44);
FAR2L_CHECK(FAR_FIND_DATA, lpwszFileName, 48, 48);

// UserData begins where FindData ends, so a change to FAR_FIND_DATA shifts every later offset here
// too.
FAR2L_CHECK_SIZE(PluginPanelItem, 128, 96);
FAR2L_CHECK(PluginPanelItem, FindData, 0, 0);
FAR2L_CHECK(PluginPanelItem, UserData, 56, 52);
FAR2L_CHECK(PluginPanelItem, Flags, 64, 56);
FAR2L_CHECK(PluginPanelItem, NumberOfLinks, 68, 60);
FAR2L_CHECK(PluginPanelItem, Description, 72, 64);
FAR2L_CHECK(PluginPanelItem, Owner, 80, 68);
FAR2L_CHECK(PluginPanelItem, Group, 88, 72);
FAR2L_CHECK(PluginPanelItem, CustomColumnData, 96, 76);
FAR2L_CHECK(PluginPanelItem, CustomColumnNumber, 104, 80);
FAR2L_CHECK(PluginPanelItem, CRC32, 108, 84);
FAR2L_CHECK(PluginPanelItem, Reserved, 112, 88);

#undef FAR2L_CHECK
#undef FAR2L_CHECK_SIZE

}  // namespace FAR2L_API_NAMESPACE
