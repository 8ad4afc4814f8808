/*
 * Plays the host for a native plugin: StartPlugin3 loads the DLL, checks its global information,
 * hands it the table of Answer services and remembers its first menu item; RunPlugin3Command opens
 * that item, and LastPlugin3RunRight judges what the services noted in ThisRun. One plugin is
 * current at a time, held in Started, HostedPluginId, MenuItemId and ModulePath. The check also
 * empties the record, so it belongs after each single run.
 */
#include "plugin3_host.h"

#include <string.h>

#include <string>

#include "host3_services.h"

Service3Calls Plugin3ServiceCalls;

// What the host saw of the current run.
RunRecord ThisRun;
GUID HostedPluginId;  // from GetGlobalInfoW

struct Exports {
    HMODULE module;
    FARGETGLOBALINFOW getGlobalInfo;
    FARSETSTARTUPINFOW setStartupInfo;
    FARGETPLUGININFOW getPluginInfo;
    FAROPENW open;
};

static Exports Started;
static GUID MenuItemId;  // from GetPluginInfoW
// Static, so that the pointer given as ModuleName stays valid after the start calls.
static wchar_t ModulePath[MAX_PATH];

std::wstring Wide(const char *ascii)
{
    return std::wstring(ascii, ascii + strlen(ascii));
}

void CheckPluginId(const GUID *id)
{
    if (!id || !IsEqualGUID(*id, HostedPluginId))
        ++ThisRun.refused;
}

// ---- Loading and start --------------------------------------------------------

// A pointer no plugin should follow, for the slots the bench does not serve.
static void *Unserved(int slot)
{
    // Slot 5 becomes 0xBAD00105, so the address of a stray call tells which slot was used.
    return reinterpret_cast<void *>(static_cast<uintptr_t>(0xBAD00100 + slot));
}

static FarStandardFunctions MakeStandardFunctions()
{
    FarStandardFunctions functions;
    void **slots = reinterpret_cast<void **>(&functions);
    // Starts at 1 to leave the first slot to StructSize, set below. The added 100 shifts the
    // patterns from those of the start-up record: slot 1 gives 0xBAD00165 here and 0xBAD00101
    // there.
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
    info.DefDlgProc = AnswerDefDlgProc;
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
    // The first part that differs decides: needing 3.0 build 10 when 3.0 build 12 is there passes
    // whatever the revision, and a version equal in all parts passes too.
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
    // Set before the start-up calls, since CheckPluginId and the settings service compare the
    // plugin's calls with it.
    HostedPluginId = global.Guid;
    GetModuleFileNameW(Started.module, ModulePath, MAX_PATH);
    // This table and the record below end with this function, so the plugin has to copy what it
    // wants to keep during SetStartupInfoW.
    FarStandardFunctions functions = MakeStandardFunctions();
    PluginStartupInfo startup = MakeStartupInfo(&functions);
    Started.setStartupInfo(&startup);
    PluginInfo plugin = {};
    plugin.StructSize = sizeof(plugin);
    Started.getPluginInfo(&plugin);
    if (plugin.PluginMenu.Count < 1 || !plugin.PluginMenu.Guids)
        return false;
    // Copied, so that OpenInfo can point to the host's own GUID in each run.
    MenuItemId = plugin.PluginMenu.Guids[0];
    return true;
}

HMODULE StartPlugin3(const char *path)
{
    if (FindExports(path) && StartCalls())
        return Started.module;
    if (Started.module)
        FreeLibrary(Started.module);
    // Clears the export pointers too, which would otherwise point into the freed DLL.
    Started = Exports();
    return nullptr;
}

void RunPlugin3Command()
{
    OpenInfo info = {sizeof(OpenInfo), OPEN_PLUGINSMENU, &MenuItemId, 0, nullptr};
    ThisRun.opened = Started.open(&info);
}

bool LastPlugin3RunRight()
{
    // The stored kind outlives a run, so the value 1 alone could come from an earlier one;
    // kindsStored == 1 shows that this run wrote it, and only once.
    bool right = ThisRun.boxes == 0 && ThisRun.dialogsShown == 1 && ThisRun.dialogsOpen == 0 &&
                 ThisRun.linesShown > 0 && ThisRun.closesRefused == 0 &&
                 ThisRun.kindsStored == 1 && StoredNumberIs(L"ModuleType", 1) &&
                 ThisRun.settingsOpen == 0 && ThisRun.foldersGiven > 0 &&
                 ThisRun.cursorItem == SourcePanelItem && ThisRun.refused == 0 && !ThisRun.opened;
    // Without this the counts would add up, and a second good run would show two dialogs and fail.
    ThisRun = RunRecord();
    return right;
}

void ClearPlugin3ServiceCalls()
{
    Plugin3ServiceCalls = Service3Calls();
    ThisRun = RunRecord();
}
