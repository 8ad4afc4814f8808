// The host's 3.x Unicode plugin interface: the records, call shapes and
// values a native plugin exchanges with the file manager, declared byte for
// byte for both the 32-bit (x86) and the 64-bit (x64) host.
//
// A program that also sees the 1.x declarations (the stand-in host) defines
// FAR3_API_NAMESPACE before including this file, so that the records of the
// same name in the two interfaces stay apart.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// <windows.h> maps DefDlgProc to DefDlgProcA/W; the startup record's slot of
// that name is the host's own default dialog handling.
#undef DefDlgProc

#ifdef FAR3_API_NAMESPACE
namespace FAR3_API_NAMESPACE {
#endif

// Every 3.x flag set is 64 bits wide, on x86 as well.
typedef unsigned long long FARDIALOGITEMFLAGS;
typedef unsigned long long FARMESSAGEFLAGS;
typedef unsigned long long FARDIALOGFLAGS;
typedef unsigned long long PLUGIN_FLAGS;
typedef unsigned long long PANELINFOFLAGS;
typedef unsigned long long FARHELPFLAGS;
typedef unsigned long long LISTITEMFLAGS;
typedef unsigned long long EDITOR_FLAGS;

// ---- Versions and identity -------------------------------------------------

enum VERSION_STAGE {
    VS_RELEASE = 0,
    VS_ALPHA = 1,
    VS_BETA = 2,
    VS_RC = 3,
    VS_SPECIAL = 4,
    VS_PRIVATE = 5,
};

// Revision comes before Build here, while the host prints and compares
// Major.Minor.Build.Revision.
struct VersionInfo {
    DWORD Major;
    DWORD Minor;
    DWORD Revision;
    DWORD Build;
    VERSION_STAGE Stage;
};

// The host build whose interface these declarations follow: 3.0.5825.
constexpr VersionInfo FarInterfaceVersion = {3, 0, 0, 5825, VS_RELEASE};

struct GlobalInfo {
    size_t StructSize;
    VersionInfo MinFarVersion;
    VersionInfo Version;
    GUID Guid;
    const wchar_t *Title;
    const wchar_t *Description;
    const wchar_t *Author;
    void *Instance;
};

// ---- Plugin information and calls -------------------------------------------

constexpr PLUGIN_FLAGS PF_NONE = 0;
constexpr PLUGIN_FLAGS PF_PRELOAD = 0x1;
constexpr PLUGIN_FLAGS PF_DISABLEPANELS = 0x2;
constexpr PLUGIN_FLAGS PF_EDITOR = 0x4;
constexpr PLUGIN_FLAGS PF_VIEWER = 0x8;
constexpr PLUGIN_FLAGS PF_FULLCMDLINE = 0x10;
constexpr PLUGIN_FLAGS PF_DIALOG = 0x20;

struct PluginMenuItem {
    const GUID *Guids;
    const wchar_t *const *Strings;
    size_t Count;
};

struct PluginInfo {
    size_t StructSize;
    PLUGIN_FLAGS Flags;
    PluginMenuItem DiskMenu;
    PluginMenuItem PluginMenu;
    PluginMenuItem PluginConfig;
    const wchar_t *CommandPrefix;
    void *Instance;
};

enum OPENFROM {
    OPEN_LEFTDISKMENU = 0,
    OPEN_PLUGINSMENU = 1,
    OPEN_COMMANDLINE = 4,
    OPEN_EDITOR = 5,
    OPEN_VIEWER = 6,
    OPEN_DIALOG = 8,
    OPEN_FROMMACRO = 11,
};

struct OpenInfo {
    size_t StructSize;
    OPENFROM OpenFrom;
    const GUID *Guid;
    intptr_t Data;
    void *Instance;
};

struct ExitInfo {
    size_t StructSize;
    void *Instance;
};

// ConfigureW's record. Guid names the line chosen: a PluginConfig line from
// the host's configuration menu, a PluginMenu line from the plugins menu
// (Shift+F9), all zero from a panel the plugin shows.
struct ConfigureInfo {
    size_t StructSize;
    const GUID *Guid;
    void *Instance;
};

// OpenW's Data for OPEN_COMMANDLINE (whose Guid is all zero): the text after
// the prefix's colon as typed, blanks kept; the whole line with
// PF_FULLCMDLINE. Valid during the call only.
struct OpenCommandLineInfo {
    size_t StructSize;
    const wchar_t *CommandLine;
};

// ---- Dialogs ----------------------------------------------------------------

enum FARDIALOGITEMTYPES {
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
    DI_COMBOBOX = 10,
    DI_LISTBOX = 11,
    DI_USERCONTROL = 255,
};

// Several values are shared between item kinds (0x40000 is also the list's
// no-box, the button's no-close and the text's centring flag).
constexpr FARDIALOGITEMFLAGS DIF_NONE = 0;
constexpr FARDIALOGITEMFLAGS DIF_BOXCOLOR = 0x200;
constexpr FARDIALOGITEMFLAGS DIF_GROUP = 0x400;
constexpr FARDIALOGITEMFLAGS DIF_LEFTTEXT = 0x800;
constexpr FARDIALOGITEMFLAGS DIF_CENTERGROUP = 0x4000;
constexpr FARDIALOGITEMFLAGS DIF_MANUALADDHISTORY = 0x8000;
constexpr FARDIALOGITEMFLAGS DIF_SEPARATOR = 0x10000;
constexpr FARDIALOGITEMFLAGS DIF_LISTNOAMPERSAND = 0x20000;
constexpr FARDIALOGITEMFLAGS DIF_HISTORY = 0x40000;
constexpr FARDIALOGITEMFLAGS DIF_EDITEXPAND = 0x80000;
constexpr FARDIALOGITEMFLAGS DIF_DROPDOWNLIST = 0x100000;
constexpr FARDIALOGITEMFLAGS DIF_USELASTHISTORY = 0x200000;
constexpr FARDIALOGITEMFLAGS DIF_3STATE = 0x800000;
constexpr FARDIALOGITEMFLAGS DIF_EDITPATH = 0x1000000;
constexpr FARDIALOGITEMFLAGS DIF_LISTWRAPMODE = 0x1000000;
constexpr FARDIALOGITEMFLAGS DIF_LISTAUTOHIGHLIGHT = 0x2000000;
constexpr FARDIALOGITEMFLAGS DIF_READONLY = 0x20000000;
constexpr FARDIALOGITEMFLAGS DIF_DISABLE = 0x80000000ULL;
constexpr FARDIALOGITEMFLAGS DIF_DEFAULTBUTTON = 0x100000000ULL;
constexpr FARDIALOGITEMFLAGS DIF_FOCUS = 0x200000000ULL;

// Focus and the default button are flags now; History and Mask have fields of
// their own; Data points to the text; the host never writes into the array.
struct FarDialogItem {
    FARDIALOGITEMTYPES Type;
    intptr_t X1;
    intptr_t Y1;
    intptr_t X2;
    intptr_t Y2;
    union {
        intptr_t Selected;
        void *ListItems;
        void *VBuf;
        intptr_t Reserved0;
    };
    const wchar_t *History;
    const wchar_t *Mask;
    FARDIALOGITEMFLAGS Flags;
    const wchar_t *Data;
    size_t MaxLength;  // 0: unlimited
    intptr_t UserData;
    intptr_t Reserved[2];
};

struct FarDialogItemData {
    size_t StructSize;
    size_t PtrLength;  // characters
    wchar_t *PtrData;
};

// A combo box's list, in the item's ListItems: the host reads it when the
// dialog runs and never writes the choice back, so the list, its items and
// their texts live until DialogFree. LIF_SELECTED marks the starting choice.
constexpr LISTITEMFLAGS LIF_NONE = 0;
constexpr LISTITEMFLAGS LIF_SELECTED = 0x10000;
constexpr LISTITEMFLAGS LIF_CHECKED = 0x20000;
constexpr LISTITEMFLAGS LIF_SEPARATOR = 0x40000;
constexpr LISTITEMFLAGS LIF_DISABLE = 0x80000;
constexpr LISTITEMFLAGS LIF_GRAYED = 0x100000;
constexpr LISTITEMFLAGS LIF_HIDDEN = 0x200000;

struct FarListItem {
    LISTITEMFLAGS Flags;
    const wchar_t *Text;
    intptr_t UserData;
    intptr_t Reserved;
};

struct FarList {
    size_t StructSize;
    size_t ItemsNumber;
    FarListItem *Items;
};

// DM_LISTGETCURPOS fills it (when StructSize is set) and returns SelectPos.
struct FarListPos {
    size_t StructSize;
    intptr_t SelectPos;  // 0-based
    intptr_t TopPos;
};

constexpr FARDIALOGFLAGS FDLG_NONE = 0;
constexpr FARDIALOGFLAGS FDLG_WARNING = 0x1;
constexpr FARDIALOGFLAGS FDLG_SMALLDIALOG = 0x2;
constexpr FARDIALOGFLAGS FDLG_NODRAWSHADOW = 0x4;
constexpr FARDIALOGFLAGS FDLG_NODRAWPANEL = 0x8;
constexpr FARDIALOGFLAGS FDLG_KEEPCONSOLETITLE = 0x10;
constexpr FARDIALOGFLAGS FDLG_NONMODAL = 0x20;

// Messages to a dialog (SendDlgMessage) and notifications from it.
enum FARMESSAGE {
    DM_CLOSE = 1,
    DM_ENABLEREDRAW = 3,
    DM_GETDLGDATA = 4,
    DM_GETDLGITEM = 5,
    DM_SETFOCUS = 13,
    DM_GETTEXT = 7,
    DM_SETTEXTPTR = 22,
    DM_GETCHECK = 25,
    DM_SETCHECK = 26,
    DM_LISTGETITEM = 29,
    DM_LISTGETCURPOS = 30,
    DM_LISTSETCURPOS = 31,
    DM_LISTINFO = 38,
    DM_GETCONSTTEXTPTR = 63,

    DN_BTNCLICK = 4097,
    DN_EDITCHANGE = 4103,
    DN_LISTCHANGE = 4110,
    DN_INITDIALOG = 4108,
    DN_CLOSE = 4117,
};

enum FARCHECKEDSTATE {
    BSTATE_UNCHECKED = 0,
    BSTATE_CHECKED = 1,
    BSTATE_3STATE = 2,
    BSTATE_TOGGLE = 3,
};

// ---- Message boxes and help -------------------------------------------------

// Left alignment and all-in-one moved from their 1.x values (0x10, 0x20).
constexpr FARMESSAGEFLAGS FMSG_NONE = 0;
constexpr FARMESSAGEFLAGS FMSG_WARNING = 0x1;
constexpr FARMESSAGEFLAGS FMSG_ERRORTYPE = 0x2;
constexpr FARMESSAGEFLAGS FMSG_KEEPBACKGROUND = 0x4;
constexpr FARMESSAGEFLAGS FMSG_LEFTALIGN = 0x8;
constexpr FARMESSAGEFLAGS FMSG_ALLINONE = 0x10;
constexpr FARMESSAGEFLAGS FMSG_MB_OK = 0x10000;
constexpr FARMESSAGEFLAGS FMSG_MB_OKCANCEL = 0x20000;
constexpr FARMESSAGEFLAGS FMSG_MB_ABORTRETRYIGNORE = 0x30000;
constexpr FARMESSAGEFLAGS FMSG_MB_YESNO = 0x40000;
constexpr FARMESSAGEFLAGS FMSG_MB_YESNOCANCEL = 0x50000;
constexpr FARMESSAGEFLAGS FMSG_MB_RETRYCANCEL = 0x60000;

constexpr FARHELPFLAGS FHELP_SELFHELP = 0;
constexpr FARHELPFLAGS FHELP_FARHELP = 0x1;
constexpr FARHELPFLAGS FHELP_CUSTOMFILE = 0x2;
constexpr FARHELPFLAGS FHELP_CUSTOMPATH = 0x4;
constexpr FARHELPFLAGS FHELP_GUID = 0x8;
constexpr FARHELPFLAGS FHELP_USECONTENTS = 0x40000000;
constexpr FARHELPFLAGS FHELP_NOSHOWERROR = 0x80000000ULL;

// ---- The editor ---------------------------------------------------------------

// EF_NONMODAL | EF_IMMEDIATERETURN opens a window of its own and returns at
// once; without EF_NONMODAL the call lasts until the user leaves the editor.
constexpr EDITOR_FLAGS EF_NONMODAL = 0x1;
constexpr EDITOR_FLAGS EF_CREATENEW = 0x2;
constexpr EDITOR_FLAGS EF_ENABLE_F6 = 0x4;
constexpr EDITOR_FLAGS EF_DISABLEHISTORY = 0x8;
constexpr EDITOR_FLAGS EF_DELETEONCLOSE = 0x10;
constexpr EDITOR_FLAGS EF_IMMEDIATERETURN = 0x100;
constexpr EDITOR_FLAGS EF_DELETEONLYFILEONCLOSE = 0x200;
constexpr EDITOR_FLAGS EF_LOCKED = 0x400;
constexpr EDITOR_FLAGS EF_DISABLESAVEPOS = 0x800;
constexpr EDITOR_FLAGS EF_OPENMODE_MASK = 0xF0000000ULL;
constexpr EDITOR_FLAGS EF_OPENMODE_QUERY = 0;
constexpr EDITOR_FLAGS EF_OPENMODE_NEWIFOPEN = 0x10000000ULL;
constexpr EDITOR_FLAGS EF_OPENMODE_USEEXISTING = 0x20000000ULL;
constexpr EDITOR_FLAGS EF_OPENMODE_BREAKIFOPEN = 0x30000000ULL;
constexpr EDITOR_FLAGS EF_OPENMODE_RELOADIFOPEN = 0x40000000ULL;

enum EDITOR_EXITCODE {
    EEC_OPEN_ERROR = 0,
    EEC_MODIFIED = 1,
    EEC_NOT_MODIFIED = 2,
    EEC_LOADING_INTERRUPTED = 3,
};

// The editor's code page argument: CP_DEFAULT takes the one remembered for
// the file, else detects it; 65001 is UTF-8, 1200 UTF-16LE, 1201 UTF-16BE.
constexpr uintptr_t CP_DEFAULT = static_cast<uintptr_t>(-1);
constexpr uintptr_t CP_REDETECT = static_cast<uintptr_t>(-2);
constexpr uintptr_t CP_UNICODE = 1200;
constexpr uintptr_t CP_REVERSEBOM = 1201;

// ---- Settings ---------------------------------------------------------------

enum FAR_SETTINGS_CONTROL_COMMANDS {
    SCTL_CREATE = 0,
    SCTL_FREE = 1,
    SCTL_SET = 2,
    SCTL_GET = 3,
    SCTL_ENUM = 4,
    SCTL_DELETE = 5,
    SCTL_CREATESUBKEY = 6,
    SCTL_OPENSUBKEY = 7,
};

enum FARSETTINGSTYPES {
    FST_UNKNOWN = 0,
    FST_SUBKEY = 1,
    FST_QWORD = 2,
    FST_STRING = 3,
    FST_DATA = 4,
};

enum FARSETTINGS_LOCATION {
    PSL_ROAMING = 0,
    PSL_LOCAL = 1,
};

// The root of a plugin's own settings.
constexpr size_t FSSF_ROOT = 0;

struct FarSettingsCreate {
    size_t StructSize;
    GUID Guid;  // the plugin's own; all zero opens the host's settings
    HANDLE Handle;
};

struct FarSettingsItem {
    size_t StructSize;
    size_t Root;
    const wchar_t *Name;
    FARSETTINGSTYPES Type;
    union {
        unsigned long long Number;
        const wchar_t *String;
        struct {
            size_t Size;
            const void *Data;
        } Data;
    };
};

struct FarSettingsValue {
    size_t StructSize;
    size_t Root;
    const wchar_t *Value;
};

// ---- Panels -----------------------------------------------------------------

#define FAR3_PANEL_ACTIVE ((HANDLE)(intptr_t)-1)
#define FAR3_PANEL_PASSIVE ((HANDLE)(intptr_t)-2)
#ifndef FAR3_API_NAMESPACE
#define PANEL_ACTIVE FAR3_PANEL_ACTIVE
#define PANEL_PASSIVE FAR3_PANEL_PASSIVE
#endif

enum FILE_CONTROL_COMMANDS {
    FCTL_GETPANELINFO = 1,
    FCTL_UPDATEPANEL = 2,
    FCTL_REDRAWPANEL = 3,
    FCTL_GETPANELITEM = 21,
    FCTL_GETPANELDIRECTORY = 24,
};

constexpr PANELINFOFLAGS PFLAGS_REALNAMES = 0x20;
constexpr PANELINFOFLAGS PFLAGS_PLUGIN = 0x800;

enum PANELINFOTYPE {
    PTYPE_FILEPANEL = 0,
};

// Asked for with FCTL_GETPANELDIRECTORY; the host puts the strings in the
// same buffer after the record.
struct FarPanelDirectory {
    size_t StructSize;
    const wchar_t *Name;  // the folder, for a file-system panel
    const wchar_t *Param;
    GUID PluginId;  // all zero for a file-system panel
    const wchar_t *File;
};

// Only the fields a plugin of this kind reads are named; the rest keeps its
// place.
struct PanelInfo {
    size_t StructSize;
    void *Reserved0;
    unsigned char Reserved1[16];
    PANELINFOFLAGS Flags;
    size_t ItemsNumber;
    size_t Reserved2;
    unsigned char Reserved3[16];
    size_t CurrentItem;
    size_t TopPanelItem;
    intptr_t Reserved4;
    PANELINFOTYPE PanelType;
    int Reserved5;
};

struct PanelRedrawInfo {
    size_t StructSize;
    size_t CurrentItem;
    size_t TopPanelItem;
};

// The item record FCTL_GETPANELITEM fills into the buffer of Size bytes.
struct alignas(8) PluginPanelItem {
    unsigned char Reserved0[48];
    const wchar_t *FileName;
    unsigned char Reserved1[sizeof(void *) == 4 ? 60 : 104];
};

struct FarGetPluginPanelItem {
    size_t StructSize;
    size_t Size;
    PluginPanelItem *Item;
};

// ---- Services -----------------------------------------------------------------

typedef intptr_t(WINAPI *FARWINDOWPROC)(HANDLE hDlg, intptr_t Msg, intptr_t Param1, void *Param2);

typedef const wchar_t *(WINAPI *FARAPIGETMSG)(const GUID *PluginId, intptr_t MsgId);
typedef intptr_t(WINAPI *FARAPIMESSAGE)(const GUID *PluginId, const GUID *Id, FARMESSAGEFLAGS Flags,
                                        const wchar_t *HelpTopic, const wchar_t *const *Items,
                                        size_t ItemsNumber, intptr_t ButtonsNumber);
typedef HANDLE(WINAPI *FARAPIDIALOGINIT)(const GUID *PluginId, const GUID *Id, intptr_t X1, intptr_t Y1,
                                         intptr_t X2, intptr_t Y2, const wchar_t *HelpTopic,
                                         const FarDialogItem *Item, size_t ItemsNumber,
                                         intptr_t Reserved, FARDIALOGFLAGS Flags, FARWINDOWPROC DlgProc,
                                         void *Param);
typedef intptr_t(WINAPI *FARAPIDIALOGRUN)(HANDLE hDlg);
typedef void(WINAPI *FARAPIDIALOGFREE)(HANDLE hDlg);
typedef intptr_t(WINAPI *FARAPISENDDLGMESSAGE)(HANDLE hDlg, intptr_t Msg, intptr_t Param1, void *Param2);
typedef intptr_t(WINAPI *FARAPISETTINGSCONTROL)(HANDLE hHandle, FAR_SETTINGS_CONTROL_COMMANDS Command,
                                                intptr_t Param1, void *Param2);
typedef intptr_t(WINAPI *FARAPIPANELCONTROL)(HANDLE hPanel, FILE_CONTROL_COMMANDS Command, intptr_t Param1,
                                             void *Param2);
typedef BOOL(WINAPI *FARAPISHOWHELP)(const wchar_t *ModuleName, const wchar_t *Topic, FARHELPFLAGS Flags);
// FileName a full path; Title NULL shows the path; 0,0,-1,-1 is the whole
// screen; StartLine and StartChar 1-based, -1 the remembered place.
typedef intptr_t(WINAPI *FARAPIEDITOR)(const wchar_t *FileName, const wchar_t *Title, intptr_t X1, intptr_t Y1,
                                       intptr_t X2, intptr_t Y2, EDITOR_FLAGS Flags, intptr_t StartLine,
                                       intptr_t StartChar, uintptr_t CodePage);

// The standard functions: 49 pointer slots. Their shapes are not used by this
// project, so the slots are untyped; all are WINAPI but sprintf, sscanf and
// snprintf (C varargs).
struct FarStandardFunctions {
    size_t StructSize;
    void *atoi;
    void *atoi64;
    void *itoa;
    void *itoa64;
    void *sprintf;
    void *sscanf;
    void *qsort;
    void *bsearch;
    void *snprintf;
    void *LIsLower;
    void *LIsUpper;
    void *LIsAlpha;
    void *LIsAlphanum;
    void *LUpper;
    void *LLower;
    void *LUpperBuf;
    void *LLowerBuf;
    void *LStrupr;
    void *LStrlwr;
    void *LStricmp;
    void *LStrnicmp;
    void *Unquote;
    void *LTrim;
    void *RTrim;
    void *Trim;
    void *TruncStr;
    void *TruncPathStr;
    void *QuoteSpaceOnly;
    void *PointToName;
    void *GetPathRoot;
    void *AddEndSlash;
    void *CopyToClipboard;
    void *PasteFromClipboard;
    void *FarInputRecordToName;
    void *FarNameToInputRecord;
    void *XLat;
    void *GetFileOwner;
    void *GetNumberOfLinks;
    void *FarRecursiveSearch;
    void *MkTemp;
    void *ProcessName;
    void *MkLink;
    void *ConvertPath;
    void *GetReparsePointInfo;
    void *GetCurrentDir;  // the host's GetCurrentDirectory, a Win32 macro name
    void *FormatFileSize;
    void *FarClock;
    void *CompareStrings;
};

// 35 pointer slots; the host hands over a temporary: copy it, and the
// standard functions it points to.
struct PluginStartupInfo {
    size_t StructSize;
    const wchar_t *ModuleName;  // the DLL's full path
    void *Menu;
    FARAPIMESSAGE Message;
    FARAPIGETMSG GetMsg;
    FARAPIPANELCONTROL PanelControl;
    void *SaveScreen;
    void *RestoreScreen;
    void *GetDirList;
    void *GetPluginDirList;
    void *FreeDirList;
    void *FreePluginDirList;
    void *Viewer;
    FARAPIEDITOR Editor;
    void *Text;
    void *EditorControl;
    FarStandardFunctions *FSF;
    FARAPISHOWHELP ShowHelp;
    void *AdvControl;
    void *InputBox;
    void *ColorDialog;
    FARAPIDIALOGINIT DialogInit;
    FARAPIDIALOGRUN DialogRun;
    FARAPIDIALOGFREE DialogFree;
    FARAPISENDDLGMESSAGE SendDlgMessage;
    FARWINDOWPROC DefDlgProc;
    void *ViewerControl;
    void *PluginsControl;
    void *FileFilterControl;
    void *RegExpControl;
    void *MacroControl;
    FARAPISETTINGSCONTROL SettingsControl;
    void *Private;
    void *Instance;
    void *FreeScreen;
};

// ---- The exports ----------------------------------------------------------------

// Each takes one record and is published undecorated (x86: --kill-at or a .def).
typedef void(WINAPI *FARGETGLOBALINFOW)(GlobalInfo *Info);
typedef void(WINAPI *FARSETSTARTUPINFOW)(const PluginStartupInfo *Info);
typedef void(WINAPI *FARGETPLUGININFOW)(PluginInfo *Info);
typedef HANDLE(WINAPI *FAROPENW)(const OpenInfo *Info);  // NULL: no panel
typedef void(WINAPI *FAREXITFARW)(const ExitInfo *Info);
typedef intptr_t(WINAPI *FARCONFIGUREW)(const ConfigureInfo *Info);  // non-zero: settings changed

// ---- The layout, checked on both architectures --------------------------------

static_assert(sizeof(void *) == 4 || sizeof(void *) == 8, "an x86 or x64 build");

#define FAR3_BYTES(x86, x64) (sizeof(void *) == 4 ? (x86) : (x64))
#define FAR3_SIZE(type, x86, x64) static_assert(sizeof(type) == FAR3_BYTES(x86, x64), #type " size")
#define FAR3_ALIGN(type, x86, x64) static_assert(alignof(type) == FAR3_BYTES(x86, x64), #type " alignment")
#define FAR3_AT(type, field, x86, x64) \
    static_assert(offsetof(type, field) == FAR3_BYTES(x86, x64), #type "." #field)
#define FAR3_SLOT(type, field, slot) FAR3_AT(type, field, (slot) * 4, (slot) * 8)

static_assert(sizeof(GUID) == 16 && alignof(GUID) == 4, "GUID");
static_assert(sizeof(wchar_t) == 2, "wchar_t");
static_assert(sizeof(FARDIALOGITEMTYPES) == 4 && sizeof(OPENFROM) == 4 && sizeof(VERSION_STAGE) == 4 &&
                  sizeof(FARSETTINGSTYPES) == 4 && sizeof(FAR_SETTINGS_CONTROL_COMMANDS) == 4 &&
                  sizeof(FILE_CONTROL_COMMANDS) == 4 && sizeof(PANELINFOTYPE) == 4,
              "enums are 4 bytes");
static_assert(sizeof(FARDIALOGITEMFLAGS) == 8 && sizeof(FARMESSAGEFLAGS) == 8 && sizeof(FARDIALOGFLAGS) == 8 &&
                  sizeof(PLUGIN_FLAGS) == 8 && sizeof(PANELINFOFLAGS) == 8 && sizeof(FARHELPFLAGS) == 8,
              "flags are 8 bytes");

FAR3_SIZE(VersionInfo, 20, 20);
FAR3_ALIGN(VersionInfo, 4, 4);
FAR3_AT(VersionInfo, Major, 0, 0);
FAR3_AT(VersionInfo, Minor, 4, 4);
FAR3_AT(VersionInfo, Revision, 8, 8);
FAR3_AT(VersionInfo, Build, 12, 12);
FAR3_AT(VersionInfo, Stage, 16, 16);

FAR3_SIZE(GlobalInfo, 76, 96);
FAR3_ALIGN(GlobalInfo, 4, 8);
FAR3_AT(GlobalInfo, StructSize, 0, 0);
FAR3_AT(GlobalInfo, MinFarVersion, 4, 8);
FAR3_AT(GlobalInfo, Version, 24, 28);
FAR3_AT(GlobalInfo, Guid, 44, 48);
FAR3_AT(GlobalInfo, Title, 60, 64);
FAR3_AT(GlobalInfo, Description, 64, 72);
FAR3_AT(GlobalInfo, Author, 68, 80);
FAR3_AT(GlobalInfo, Instance, 72, 88);

FAR3_SIZE(PluginStartupInfo, 140, 280);
FAR3_ALIGN(PluginStartupInfo, 4, 8);
FAR3_SLOT(PluginStartupInfo, StructSize, 0);
FAR3_SLOT(PluginStartupInfo, ModuleName, 1);
FAR3_SLOT(PluginStartupInfo, Menu, 2);
FAR3_SLOT(PluginStartupInfo, Message, 3);
FAR3_SLOT(PluginStartupInfo, GetMsg, 4);
FAR3_SLOT(PluginStartupInfo, PanelControl, 5);
FAR3_SLOT(PluginStartupInfo, SaveScreen, 6);
FAR3_SLOT(PluginStartupInfo, RestoreScreen, 7);
FAR3_SLOT(PluginStartupInfo, GetDirList, 8);
FAR3_SLOT(PluginStartupInfo, GetPluginDirList, 9);
FAR3_SLOT(PluginStartupInfo, FreeDirList, 10);
FAR3_SLOT(PluginStartupInfo, FreePluginDirList, 11);
FAR3_SLOT(PluginStartupInfo, Viewer, 12);
FAR3_SLOT(PluginStartupInfo, Editor, 13);
FAR3_SLOT(PluginStartupInfo, Text, 14);
FAR3_SLOT(PluginStartupInfo, EditorControl, 15);
FAR3_SLOT(PluginStartupInfo, FSF, 16);
FAR3_SLOT(PluginStartupInfo, ShowHelp, 17);
FAR3_SLOT(PluginStartupInfo, AdvControl, 18);
FAR3_SLOT(PluginStartupInfo, InputBox, 19);
FAR3_SLOT(PluginStartupInfo, ColorDialog, 20);
FAR3_SLOT(PluginStartupInfo, DialogInit, 21);
FAR3_SLOT(PluginStartupInfo, DialogRun, 22);
FAR3_SLOT(PluginStartupInfo, DialogFree, 23);
FAR3_SLOT(PluginStartupInfo, SendDlgMessage, 24);
FAR3_SLOT(PluginStartupInfo, DefDlgProc, 25);
FAR3_SLOT(PluginStartupInfo, ViewerControl, 26);
FAR3_SLOT(PluginStartupInfo, PluginsControl, 27);
FAR3_SLOT(PluginStartupInfo, FileFilterControl, 28);
FAR3_SLOT(PluginStartupInfo, RegExpControl, 29);
FAR3_SLOT(PluginStartupInfo, MacroControl, 30);
FAR3_SLOT(PluginStartupInfo, SettingsControl, 31);
FAR3_SLOT(PluginStartupInfo, Private, 32);
FAR3_SLOT(PluginStartupInfo, Instance, 33);
FAR3_SLOT(PluginStartupInfo, FreeScreen, 34);

FAR3_SIZE(FarStandardFunctions, 196, 392);
FAR3_SLOT(FarStandardFunctions, StructSize, 0);
FAR3_SLOT(FarStandardFunctions, atoi, 1);
FAR3_SLOT(FarStandardFunctions, atoi64, 2);
FAR3_SLOT(FarStandardFunctions, itoa, 3);
FAR3_SLOT(FarStandardFunctions, itoa64, 4);
FAR3_SLOT(FarStandardFunctions, sprintf, 5);
FAR3_SLOT(FarStandardFunctions, sscanf, 6);
FAR3_SLOT(FarStandardFunctions, qsort, 7);
FAR3_SLOT(FarStandardFunctions, bsearch, 8);
FAR3_SLOT(FarStandardFunctions, snprintf, 9);
FAR3_SLOT(FarStandardFunctions, LIsLower, 10);
FAR3_SLOT(FarStandardFunctions, LIsUpper, 11);
FAR3_SLOT(FarStandardFunctions, LIsAlpha, 12);
FAR3_SLOT(FarStandardFunctions, LIsAlphanum, 13);
FAR3_SLOT(FarStandardFunctions, LUpper, 14);
FAR3_SLOT(FarStandardFunctions, LLower, 15);
FAR3_SLOT(FarStandardFunctions, LUpperBuf, 16);
FAR3_SLOT(FarStandardFunctions, LLowerBuf, 17);
FAR3_SLOT(FarStandardFunctions, LStrupr, 18);
FAR3_SLOT(FarStandardFunctions, LStrlwr, 19);
FAR3_SLOT(FarStandardFunctions, LStricmp, 20);
FAR3_SLOT(FarStandardFunctions, LStrnicmp, 21);
FAR3_SLOT(FarStandardFunctions, Unquote, 22);
FAR3_SLOT(FarStandardFunctions, LTrim, 23);
FAR3_SLOT(FarStandardFunctions, RTrim, 24);
FAR3_SLOT(FarStandardFunctions, Trim, 25);
FAR3_SLOT(FarStandardFunctions, TruncStr, 26);
FAR3_SLOT(FarStandardFunctions, TruncPathStr, 27);
FAR3_SLOT(FarStandardFunctions, QuoteSpaceOnly, 28);
FAR3_SLOT(FarStandardFunctions, PointToName, 29);
FAR3_SLOT(FarStandardFunctions, GetPathRoot, 30);
FAR3_SLOT(FarStandardFunctions, AddEndSlash, 31);
FAR3_SLOT(FarStandardFunctions, CopyToClipboard, 32);
FAR3_SLOT(FarStandardFunctions, PasteFromClipboard, 33);
FAR3_SLOT(FarStandardFunctions, FarInputRecordToName, 34);
FAR3_SLOT(FarStandardFunctions, FarNameToInputRecord, 35);
FAR3_SLOT(FarStandardFunctions, XLat, 36);
FAR3_SLOT(FarStandardFunctions, GetFileOwner, 37);
FAR3_SLOT(FarStandardFunctions, GetNumberOfLinks, 38);
FAR3_SLOT(FarStandardFunctions, FarRecursiveSearch, 39);
FAR3_SLOT(FarStandardFunctions, MkTemp, 40);
FAR3_SLOT(FarStandardFunctions, ProcessName, 41);
FAR3_SLOT(FarStandardFunctions, MkLink, 42);
FAR3_SLOT(FarStandardFunctions, ConvertPath, 43);
FAR3_SLOT(FarStandardFunctions, GetReparsePointInfo, 44);
FAR3_SLOT(FarStandardFunctions, GetCurrentDir, 45);
FAR3_SLOT(FarStandardFunctions, FormatFileSize, 46);
FAR3_SLOT(FarStandardFunctions, FarClock, 47);
FAR3_SLOT(FarStandardFunctions, CompareStrings, 48);

FAR3_SIZE(PluginMenuItem, 12, 24);
FAR3_AT(PluginMenuItem, Guids, 0, 0);
FAR3_AT(PluginMenuItem, Strings, 4, 8);
FAR3_AT(PluginMenuItem, Count, 8, 16);

FAR3_SIZE(PluginInfo, 64, 104);
FAR3_ALIGN(PluginInfo, 8, 8);
FAR3_AT(PluginInfo, StructSize, 0, 0);
FAR3_AT(PluginInfo, Flags, 8, 8);
FAR3_AT(PluginInfo, DiskMenu, 16, 16);
FAR3_AT(PluginInfo, PluginMenu, 28, 40);
FAR3_AT(PluginInfo, PluginConfig, 40, 64);
FAR3_AT(PluginInfo, CommandPrefix, 52, 88);
FAR3_AT(PluginInfo, Instance, 56, 96);

FAR3_SIZE(OpenInfo, 20, 40);
FAR3_AT(OpenInfo, StructSize, 0, 0);
FAR3_AT(OpenInfo, OpenFrom, 4, 8);
FAR3_AT(OpenInfo, Guid, 8, 16);
FAR3_AT(OpenInfo, Data, 12, 24);
FAR3_AT(OpenInfo, Instance, 16, 32);

FAR3_SIZE(ExitInfo, 8, 16);
FAR3_AT(ExitInfo, StructSize, 0, 0);
FAR3_AT(ExitInfo, Instance, 4, 8);

FAR3_SIZE(FarDialogItem, 64, 112);
FAR3_ALIGN(FarDialogItem, 8, 8);
FAR3_AT(FarDialogItem, Type, 0, 0);
FAR3_AT(FarDialogItem, X1, 4, 8);
FAR3_AT(FarDialogItem, Y1, 8, 16);
FAR3_AT(FarDialogItem, X2, 12, 24);
FAR3_AT(FarDialogItem, Y2, 16, 32);
FAR3_AT(FarDialogItem, Selected, 20, 40);
FAR3_AT(FarDialogItem, ListItems, 20, 40);
FAR3_AT(FarDialogItem, VBuf, 20, 40);
FAR3_AT(FarDialogItem, Reserved0, 20, 40);
FAR3_AT(FarDialogItem, History, 24, 48);
FAR3_AT(FarDialogItem, Mask, 28, 56);
FAR3_AT(FarDialogItem, Flags, 32, 64);
FAR3_AT(FarDialogItem, Data, 40, 72);
FAR3_AT(FarDialogItem, MaxLength, 44, 80);
FAR3_AT(FarDialogItem, UserData, 48, 88);
FAR3_AT(FarDialogItem, Reserved, 52, 96);

FAR3_SIZE(FarDialogItemData, 12, 24);
FAR3_AT(FarDialogItemData, StructSize, 0, 0);
FAR3_AT(FarDialogItemData, PtrLength, 4, 8);
FAR3_AT(FarDialogItemData, PtrData, 8, 16);

FAR3_SIZE(ConfigureInfo, 12, 24);
FAR3_AT(ConfigureInfo, StructSize, 0, 0);
FAR3_AT(ConfigureInfo, Guid, 4, 8);
FAR3_AT(ConfigureInfo, Instance, 8, 16);

FAR3_SIZE(OpenCommandLineInfo, 8, 16);
FAR3_AT(OpenCommandLineInfo, StructSize, 0, 0);
FAR3_AT(OpenCommandLineInfo, CommandLine, 4, 8);

FAR3_SIZE(FarListItem, 24, 32);
FAR3_ALIGN(FarListItem, 8, 8);
FAR3_AT(FarListItem, Flags, 0, 0);
FAR3_AT(FarListItem, Text, 8, 8);
FAR3_AT(FarListItem, UserData, 12, 16);
FAR3_AT(FarListItem, Reserved, 16, 24);

FAR3_SIZE(FarList, 12, 24);
FAR3_AT(FarList, StructSize, 0, 0);
FAR3_AT(FarList, ItemsNumber, 4, 8);
FAR3_AT(FarList, Items, 8, 16);

FAR3_SIZE(FarListPos, 12, 24);
FAR3_AT(FarListPos, StructSize, 0, 0);
FAR3_AT(FarListPos, SelectPos, 4, 8);
FAR3_AT(FarListPos, TopPos, 8, 16);

static_assert(sizeof(EDITOR_FLAGS) == 8 && sizeof(LISTITEMFLAGS) == 8 && sizeof(EDITOR_EXITCODE) == 4,
              "editor and list flags");

FAR3_SIZE(FarSettingsCreate, 24, 32);
FAR3_ALIGN(FarSettingsCreate, 4, 8);
FAR3_AT(FarSettingsCreate, StructSize, 0, 0);
FAR3_AT(FarSettingsCreate, Guid, 4, 8);
FAR3_AT(FarSettingsCreate, Handle, 20, 24);

FAR3_SIZE(FarSettingsItem, 24, 48);
FAR3_ALIGN(FarSettingsItem, 8, 8);
FAR3_AT(FarSettingsItem, StructSize, 0, 0);
FAR3_AT(FarSettingsItem, Root, 4, 8);
FAR3_AT(FarSettingsItem, Name, 8, 16);
FAR3_AT(FarSettingsItem, Type, 12, 24);
FAR3_AT(FarSettingsItem, Number, 16, 32);
FAR3_AT(FarSettingsItem, String, 16, 32);
FAR3_AT(FarSettingsItem, Data, 16, 32);
FAR3_AT(FarSettingsItem, Data.Size, 16, 32);
FAR3_AT(FarSettingsItem, Data.Data, 20, 40);

FAR3_SIZE(FarSettingsValue, 12, 24);
FAR3_AT(FarSettingsValue, StructSize, 0, 0);
FAR3_AT(FarSettingsValue, Root, 4, 8);
FAR3_AT(FarSettingsValue, Value, 8, 16);

FAR3_SIZE(FarPanelDirectory, 32, 48);
FAR3_AT(FarPanelDirectory, StructSize, 0, 0);
FAR3_AT(FarPanelDirectory, Name, 4, 8);
FAR3_AT(FarPanelDirectory, Param, 8, 16);
FAR3_AT(FarPanelDirectory, PluginId, 12, 24);
FAR3_AT(FarPanelDirectory, File, 28, 40);

FAR3_SIZE(PanelInfo, 80, 104);
FAR3_AT(PanelInfo, StructSize, 0, 0);
FAR3_AT(PanelInfo, Flags, 24, 32);
FAR3_AT(PanelInfo, ItemsNumber, 32, 40);
FAR3_AT(PanelInfo, CurrentItem, 56, 72);
FAR3_AT(PanelInfo, TopPanelItem, 60, 80);
FAR3_AT(PanelInfo, PanelType, 68, 96);

FAR3_SIZE(PanelRedrawInfo, 12, 24);
FAR3_AT(PanelRedrawInfo, StructSize, 0, 0);
FAR3_AT(PanelRedrawInfo, CurrentItem, 4, 8);
FAR3_AT(PanelRedrawInfo, TopPanelItem, 8, 16);

FAR3_SIZE(PluginPanelItem, 112, 160);
FAR3_AT(PluginPanelItem, FileName, 48, 48);

FAR3_SIZE(FarGetPluginPanelItem, 12, 24);
FAR3_AT(FarGetPluginPanelItem, StructSize, 0, 0);
FAR3_AT(FarGetPluginPanelItem, Size, 4, 8);
FAR3_AT(FarGetPluginPanelItem, Item, 8, 16);

#undef FAR3_SLOT
#undef FAR3_AT
#undef FAR3_ALIGN
#undef FAR3_SIZE
#undef FAR3_BYTES

#ifdef FAR3_API_NAMESPACE
}  // namespace FAR3_API_NAMESPACE
#endif
