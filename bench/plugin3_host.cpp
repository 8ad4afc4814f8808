#include "plugin3_host.h"

#include <string.h>

#include <string>

#include "module_files.h"
#include "plugin3/far3_api.h"

Service3Calls Plugin3ServiceCalls;

enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4, DialogItems = 5 };

// What the host saw of one command.
struct RunRecord {
    int boxes = 0;            // Message calls
    int dialogsShown = 0;     // DialogInit calls answered
    int dialogsOpen = 0;      // DialogInit without its DialogFree
    int kindsStored = 0;      // SCTL_SET calls
    int settingsOpen = 0;     // SCTL_CREATE without its SCTL_FREE
    int foldersGiven = 0;     // FCTL_GETPANELDIRECTORY calls that filled the record
    intptr_t cursorItem = -1; // where FCTL_REDRAWPANEL put the cursor, or -1
    int refused = 0;          // calls the host would refuse: another plugin's id, a record too short
    HANDLE opened = nullptr;  // OpenW's result
};

static RunRecord Record;

struct Exports {
    HMODULE module;
    FARGETGLOBALINFOW getGlobalInfo;
    FARSETSTARTUPINFOW setStartupInfo;
    FARGETPLUGININFOW getPluginInfo;
    FAROPENW open;
};

static Exports Started;
static GUID PluginId;    // from GetGlobalInfoW
static GUID MenuItemId;  // from GetPluginInfoW
static wchar_t ModulePath[MAX_PATH];

static std::wstring Wide(const char *ascii)
{
    return std::wstring(ascii, ascii + strlen(ascii));
}

static const std::wstring TypedName = Wide(BenchModuleName);

// ---- Messages, boxes, the dialog --------------------------------------------

static void CheckPluginId(const GUID *id)
{
    if (!id || !IsEqualGUID(*id, PluginId))
        ++Record.refused;
}

static const wchar_t *WINAPI AnswerGetMsg(const GUID *pluginId, intptr_t messageId)
{
    (void)messageId;
    ++Plugin3ServiceCalls.getMsg;
    CheckPluginId(pluginId);
    return L"quimbral bench";
}

static intptr_t WINAPI AnswerMessage(const GUID *pluginId, const GUID *id, FARMESSAGEFLAGS flags,
                                     const wchar_t *helpTopic, const wchar_t *const *items,
                                     size_t itemCount, intptr_t buttonCount)
{
    (void)id;
    (void)flags;
    (void)helpTopic;
    (void)items;
    (void)itemCount;
    (void)buttonCount;
    ++Plugin3ServiceCalls.message;
    CheckPluginId(pluginId);
    ++Record.boxes;
    return 0;
}

static int DialogHandle;  // its address is the one dialog's handle

static HANDLE WINAPI AnswerDialogInit(const GUID *pluginId, const GUID *id, intptr_t x1,
                                      intptr_t y1, intptr_t x2, intptr_t y2,
                                      const wchar_t *helpTopic, const FarDialogItem *items,
                                      size_t count, intptr_t reserved, FARDIALOGFLAGS flags,
                                      FARWINDOWPROC proc, void *param)
{
    (void)id;
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    (void)helpTopic;
    (void)reserved;
    (void)flags;
    (void)proc;
    (void)param;
    ++Plugin3ServiceCalls.dialogInit;
    CheckPluginId(pluginId);
    if (!items || count != DialogItems || items[NameItem].Type != DI_EDIT ||
        items[TypeCItem].Type != DI_RADIOBUTTON || items[TypeCppItem].Type != DI_RADIOBUTTON)
        return INVALID_HANDLE_VALUE;
    ++Record.dialogsShown;
    ++Record.dialogsOpen;
    return &DialogHandle;
}

static void CheckDialog(HANDLE dialog)
{
    if (dialog != &DialogHandle || Record.dialogsOpen != 1)
        ++Record.refused;
}

// Enter in the name field.
static intptr_t WINAPI AnswerDialogRun(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogRun;
    CheckDialog(dialog);
    return NameItem;
}

static intptr_t WINAPI AnswerSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t item,
                                            void *param)
{
    (void)param;
    ++Plugin3ServiceCalls.sendDlgMessage;
    CheckDialog(dialog);
    if (message == DM_GETCHECK)
        return item == TypeCppItem ? BSTATE_CHECKED : BSTATE_UNCHECKED;
    if (message == DM_GETCONSTTEXTPTR && item == NameItem)
        return reinterpret_cast<intptr_t>(TypedName.c_str());
    return 0;
}

static void WINAPI AnswerDialogFree(HANDLE dialog)
{
    ++Plugin3ServiceCalls.dialogFree;
    CheckDialog(dialog);
    --Record.dialogsOpen;
}

// ---- Settings: a store in memory --------------------------------------------

struct StoredNumber {
    std::wstring name;
    unsigned long long number;
};

static StoredNumber Store[4];
static int StoredCount;
static int SettingsHandle;  // its address is the plugin's settings handle

static StoredNumber *FindStored(const wchar_t *name)
{
    for (int i = 0; i < StoredCount; ++i)
        if (Store[i].name == name)
            return &Store[i];
    return nullptr;
}

static intptr_t CreateSettings(void *param)
{
    FarSettingsCreate *create = static_cast<FarSettingsCreate *>(param);
    if (!create || create->StructSize < sizeof(FarSettingsCreate) ||
        !IsEqualGUID(create->Guid, PluginId)) {
        ++Record.refused;
        return 0;
    }
    create->Handle = &SettingsHandle;
    ++Record.settingsOpen;
    return 1;
}

// A number under the plugin's root, or null for what the host refuses.
static FarSettingsItem *NumberItem(void *param)
{
    FarSettingsItem *item = static_cast<FarSettingsItem *>(param);
    if (!item || item->StructSize < sizeof(FarSettingsItem) || item->Root != FSSF_ROOT ||
        item->Type != FST_QWORD || !item->Name) {
        ++Record.refused;
        return nullptr;
    }
    return item;
}

static intptr_t GetNumber(void *param)
{
    FarSettingsItem *item = NumberItem(param);
    StoredNumber *stored = item ? FindStored(item->Name) : nullptr;
    if (!stored)
        return 0;
    item->Number = stored->number;
    return 1;
}

static intptr_t SetNumber(void *param)
{
    FarSettingsItem *item = NumberItem(param);
    if (!item)
        return 0;
    StoredNumber *stored = FindStored(item->Name);
    if (!stored && StoredCount < 4) {
        stored = &Store[StoredCount++];
        stored->name = item->Name;
    }
    if (!stored)
        return 0;
    stored->number = item->Number;
    ++Record.kindsStored;
    return 1;
}

static intptr_t WINAPI AnswerSettingsControl(HANDLE settings, FAR_SETTINGS_CONTROL_COMMANDS command,
                                             intptr_t param1, void *param2)
{
    (void)param1;
    ++Plugin3ServiceCalls.settingsControl;
    if (command == SCTL_CREATE)
        return CreateSettings(param2);
    if (settings != &SettingsHandle || Record.settingsOpen != 1) {
        ++Record.refused;
        return 0;
    }
    switch (command) {
    case SCTL_GET:
        return GetNumber(param2);
    case SCTL_SET:
        return SetNumber(param2);
    case SCTL_FREE:
        --Record.settingsOpen;
        return 1;
    default:
        return 0;
    }
}

// ---- The active panel: the scratch folder -----------------------------------

static std::wstring PanelFolder;
static const std::wstring PanelItems[] = {L"..", Wide(BenchSourceName), Wide(BenchHeaderName)};
enum { PanelItemCount = 3, SourcePanelItem = 1 };

void TakeCurrentFolderForPanel()
{
    wchar_t folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    PanelFolder.assign(folder, length < MAX_PATH ? length : 0);
}

// The record, and the strings after it in the same buffer.
static intptr_t GivePanelDirectory(intptr_t size, void *buffer)
{
    size_t textSize = (PanelFolder.size() + 2) * sizeof(wchar_t);
    intptr_t needed = static_cast<intptr_t>(sizeof(FarPanelDirectory) + textSize);
    if (!buffer || size < needed)
        return needed;
    FarPanelDirectory *directory = static_cast<FarPanelDirectory *>(buffer);
    if (directory->StructSize < sizeof(FarPanelDirectory)) {
        ++Record.refused;
        return 0;
    }
    wchar_t *text = reinterpret_cast<wchar_t *>(directory + 1);
    memcpy(text, PanelFolder.c_str(), (PanelFolder.size() + 1) * sizeof(wchar_t));
    wchar_t *empty = text + PanelFolder.size() + 1;
    *empty = L'\0';
    directory->Name = text;
    directory->Param = empty;
    directory->PluginId = GUID();
    directory->File = empty;
    ++Record.foldersGiven;
    return needed;
}

static intptr_t GivePanelInfo(void *param)
{
    PanelInfo *info = static_cast<PanelInfo *>(param);
    if (!info || info->StructSize < sizeof(PanelInfo)) {
        ++Record.refused;
        return 0;
    }
    info->Flags = 0;
    info->ItemsNumber = PanelItemCount;
    info->CurrentItem = 0;
    info->TopPanelItem = 0;
    info->PanelType = PTYPE_FILEPANEL;
    return 1;
}

// The item, and its name after it in the same buffer.
static intptr_t GivePanelItem(intptr_t index, void *param)
{
    FarGetPluginPanelItem *request = static_cast<FarGetPluginPanelItem *>(param);
    if (index < 0 || index >= PanelItemCount || !request ||
        request->StructSize < sizeof(FarGetPluginPanelItem)) {
        ++Record.refused;
        return 0;
    }
    const std::wstring &name = PanelItems[index];
    size_t nameSize = (name.size() + 1) * sizeof(wchar_t);
    intptr_t needed = static_cast<intptr_t>(sizeof(PluginPanelItem) + nameSize);
    if (!request->Item || request->Size < static_cast<size_t>(needed))
        return needed;
    memset(request->Item, 0, sizeof(PluginPanelItem));
    wchar_t *text = reinterpret_cast<wchar_t *>(request->Item + 1);
    memcpy(text, name.c_str(), nameSize);
    request->Item->FileName = text;
    return needed;
}

static intptr_t RedrawPanel(void *param)
{
    PanelRedrawInfo *redraw = static_cast<PanelRedrawInfo *>(param);
    if (redraw && redraw->StructSize < sizeof(PanelRedrawInfo)) {
        ++Record.refused;
        return 0;
    }
    Record.cursorItem = redraw ? static_cast<intptr_t>(redraw->CurrentItem) : -1;
    return 1;
}

static intptr_t WINAPI AnswerPanelControl(HANDLE panel, FILE_CONTROL_COMMANDS command,
                                          intptr_t param1, void *param2)
{
    ++Plugin3ServiceCalls.panelControl;
    if (panel != FAR3_PANEL_ACTIVE) {
        ++Record.refused;
        return 0;
    }
    switch (command) {
    case FCTL_GETPANELDIRECTORY:
        return GivePanelDirectory(param1, param2);
    case FCTL_UPDATEPANEL:
        return 1;
    case FCTL_GETPANELINFO:
        return GivePanelInfo(param2);
    case FCTL_GETPANELITEM:
        return GivePanelItem(param1, param2);
    case FCTL_REDRAWPANEL:
        return RedrawPanel(param2);
    default:
        return 0;
    }
}

// ---- Loading and start --------------------------------------------------------

// A pointer no plugin should follow, for the slots the bench does not serve.
static void *Unserved(int slot)
{
    return reinterpret_cast<void *>(static_cast<uintptr_t>(0xBAD00100 + slot));
}

static FarStandardFunctions MakeStandardFunctions()
{
    FarStandardFunctions functions;
    void **slots = reinterpret_cast<void **>(&functions);
    for (size_t i = 1; i < sizeof(functions) / sizeof(void *); ++i)
        slots[i] = Unserved(static_cast<int>(100 + i));
    functions.StructSize = sizeof(functions);
    return functions;
}

// The record a real host fills: every slot set, the unused ones to a pattern.
static PluginStartupInfo MakeStartupInfo(FarStandardFunctions *functions)
{
    PluginStartupInfo info;
    void **slots = reinterpret_cast<void **>(&info);
    for (size_t i = 1; i < sizeof(info) / sizeof(void *); ++i)
        slots[i] = Unserved(static_cast<int>(i));
    info.StructSize = sizeof(info);
    info.ModuleName = ModulePath;
    info.Message = AnswerMessage;
    info.GetMsg = AnswerGetMsg;
    info.PanelControl = AnswerPanelControl;
    info.FSF = functions;
    info.DialogInit = AnswerDialogInit;
    info.DialogRun = AnswerDialogRun;
    info.DialogFree = AnswerDialogFree;
    info.SendDlgMessage = AnswerSendDlgMessage;
    info.SettingsControl = AnswerSettingsControl;
    return info;
}

template <typename Function>
static Function FindExport(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

static bool FindExports(const char *path)
{
    Started.module = LoadLibraryA(path);
    if (!Started.module)
        return false;
    Started.getGlobalInfo = FindExport<FARGETGLOBALINFOW>(Started.module, "GetGlobalInfoW");
    Started.setStartupInfo = FindExport<FARSETSTARTUPINFOW>(Started.module, "SetStartupInfoW");
    Started.getPluginInfo = FindExport<FARGETPLUGININFOW>(Started.module, "GetPluginInfoW");
    Started.open = FindExport<FAROPENW>(Started.module, "OpenW");
    return Started.getGlobalInfo && Started.setStartupInfo && Started.getPluginInfo && Started.open;
}

static bool Filled(const wchar_t *text)
{
    return text && text[0];
}

// The host's checks after GetGlobalInfoW, the interface's version included.
static bool AcceptGlobalInfo(const GlobalInfo &info)
{
    const VersionInfo &need = info.MinFarVersion;
    const VersionInfo &have = FarInterfaceVersion;
    bool versionMet = need.Major != have.Major   ? need.Major < have.Major
                      : need.Minor != have.Minor ? need.Minor < have.Minor
                      : need.Build != have.Build ? need.Build < have.Build
                                                 : need.Revision <= have.Revision;
    return info.StructSize && Filled(info.Title) && Filled(info.Description) &&
           Filled(info.Author) && !IsEqualGUID(info.Guid, GUID()) && versionMet;
}

static bool StartCalls()
{
    GlobalInfo global = {};
    global.StructSize = sizeof(global);
    Started.getGlobalInfo(&global);
    if (!AcceptGlobalInfo(global))
        return false;
    PluginId = global.Guid;
    GetModuleFileNameW(Started.module, ModulePath, MAX_PATH);
    FarStandardFunctions functions = MakeStandardFunctions();
    PluginStartupInfo startup = MakeStartupInfo(&functions);
    Started.setStartupInfo(&startup);
    PluginInfo plugin = {};
    plugin.StructSize = sizeof(plugin);
    Started.getPluginInfo(&plugin);
    if (plugin.PluginMenu.Count < 1 || !plugin.PluginMenu.Guids)
        return false;
    MenuItemId = plugin.PluginMenu.Guids[0];
    return true;
}

HMODULE StartPlugin3(const char *path)
{
    if (FindExports(path) && StartCalls())
        return Started.module;
    if (Started.module)
        FreeLibrary(Started.module);
    Started = Exports();
    return nullptr;
}

void RunPlugin3Command()
{
    OpenInfo info = {sizeof(OpenInfo), OPEN_PLUGINSMENU, &MenuItemId, 0, nullptr};
    Record.opened = Started.open(&info);
}

bool LastPlugin3RunRight()
{
    StoredNumber *kind = FindStored(L"ModuleType");
    bool right = Record.boxes == 0 && Record.dialogsShown == 1 && Record.dialogsOpen == 0 &&
                 Record.kindsStored == 1 && kind && kind->number == 1 &&
                 Record.settingsOpen == 0 && Record.foldersGiven > 0 &&
                 Record.cursorItem == SourcePanelItem && Record.refused == 0 && !Record.opened;
    Record = RunRecord();
    return right;
}

void ClearPlugin3ServiceCalls()
{
    Plugin3ServiceCalls = Service3Calls();
    Record = RunRecord();
}
