#include "host2l.h"

#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

using namespace far2l;

ServiceCalls2l BenchServiceCalls;

static std::wstring answerName, answerFolder;
static const wchar_t *const panelNames[] = {L"..", L"Foo.cpp", L"Foo.h"};
static const INT_PTR ModuleNumber = 0x2100C;
static int checks[8];

static const wchar_t *GetMsg(INT_PTR, int)
{
    ++BenchServiceCalls.getMsg;
    return L"text";
}

static int Message(INT_PTR, DWORD, const wchar_t *, const wchar_t *const *, int, int)
{
    ++BenchServiceCalls.message;
    return -1;
}

static HANDLE DialogInit(INT_PTR, int, int, int, int, const wchar_t *, FarDialogItem *items,
                         unsigned count, DWORD, DWORD, FARWINDOWPROC, LONG_PTR)
{
    ++BenchServiceCalls.dialogInit;
    for (unsigned i = 0; i < count && i < 8; ++i)
        checks[i] = items[i].Type == DI_RADIOBUTTON ? items[i].Selected : 0;
    checks[3] = BSTATE_UNCHECKED;  // the user picks C++
    checks[4] = BSTATE_CHECKED;
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(1));
}

static int DialogRun(HANDLE)
{
    ++BenchServiceCalls.dialogRun;
    return 1;  // Enter in the name field
}

static void DialogFree(HANDLE)
{
    ++BenchServiceCalls.dialogFree;
}

static LONG_PTR SendDlgMessage(HANDLE, int message, int item, LONG_PTR)
{
    ++BenchServiceCalls.sendDlgMessage;
    if (message == DM_GETCHECK)
        return item >= 0 && item < 8 ? checks[item] : 0;
    if (message == DM_GETCONSTTEXTPTR)
        return reinterpret_cast<LONG_PTR>(answerName.c_str());
    return 0;
}

static int Control(HANDLE, int command, int param1, LONG_PTR param2)
{
    ++BenchServiceCalls.control;
    switch (command) {
    case FCTL_GETPANELINFO: {
        PanelInfo info = {};
        info.ItemsNumber = 3;
        memcpy(reinterpret_cast<void *>(param2), &info, sizeof(info));
        return 1;
    }
    case FCTL_UPDATEPANEL:
    case FCTL_REDRAWPANEL:
        return 1;
    case FCTL_GETPANELDIR:
        if (param2 && param1 > static_cast<int>(answerFolder.size()))
            memcpy(reinterpret_cast<void *>(param2), answerFolder.c_str(),
                   (answerFolder.size() + 1) * sizeof(wchar_t));
        return static_cast<int>(answerFolder.size() + 1);
    case FCTL_GETPANELITEM: {
        if (param1 < 0 || param1 > 2)
            return 0;
        const wchar_t *name = panelNames[param1];
        size_t length = wcslen(name) + 1;
        if (param2) {
            unsigned char *buffer = reinterpret_cast<unsigned char *>(param2);
            PluginPanelItem item = {};
            wchar_t *text = reinterpret_cast<wchar_t *>(buffer + sizeof(PluginPanelItem));
            memcpy(text, name, length * sizeof(wchar_t));
            item.FindData.lpwszFileName = text;
            memcpy(buffer, &item, sizeof(item));
        }
        return static_cast<int>(sizeof(PluginPanelItem) + length * sizeof(wchar_t));
    }
    default:
        return 0;
    }
}

bool LoadBenchPlugin(const std::string &path, LoadedPlugin2l *plugin, std::string *reason)
{
    char here[4096];
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!getcwd(here, sizeof(here)) || chdir(folder.c_str()) != 0) {
        *reason = folder + " cannot be entered";
        return false;
    }
    plugin->module = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
    const char *error = plugin->module ? nullptr : dlerror();
    if (chdir(here) != 0 || !plugin->module) {
        *reason = path + " does not load: " + (error ? error : "");
        return false;
    }
    plugin->SetStartupInfoW = reinterpret_cast<decltype(plugin->SetStartupInfoW)>(
        dlsym(plugin->module, "SetStartupInfoW"));
    plugin->GetPluginInfoW = reinterpret_cast<decltype(plugin->GetPluginInfoW)>(
        dlsym(plugin->module, "GetPluginInfoW"));
    plugin->OpenPluginW =
        reinterpret_cast<decltype(plugin->OpenPluginW)>(dlsym(plugin->module, "OpenPluginW"));
    if (!plugin->SetStartupInfoW || !plugin->GetPluginInfoW || !plugin->OpenPluginW) {
        *reason = path + " lacks an export";
        return false;
    }
    return true;
}

void StartBenchPlugin(const LoadedPlugin2l &plugin)
{
    static FarStandardFunctions functions = {};
    functions.StructSize = sizeof(functions);
    PluginStartupInfo info = {};
    info.StructSize = sizeof(info);
    info.ModuleName = L"quimbral.far-plug-wide";
    info.ModuleNumber = ModuleNumber;
    info.RootKey = L"Software/Far2/Plugins";
    info.Message = Message;
    info.GetMsg = GetMsg;
    info.Control = Control;
    info.FSF = &functions;
    info.DialogInit = DialogInit;
    info.DialogRun = DialogRun;
    info.DialogFree = DialogFree;
    info.SendDlgMessage = SendDlgMessage;
    plugin.SetStartupInfoW(&info);
    PluginInfo menu = {};
    plugin.GetPluginInfoW(&menu);
}

void SetBenchAnswers(const std::wstring &name, const std::wstring &panelFolder)
{
    answerName = name;
    answerFolder = panelFolder;
}
