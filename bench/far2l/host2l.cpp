#include "host2l.h"

#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

using namespace far2l;

ServiceCalls2l BenchServiceCalls;

static std::wstring answerName, answerFolder;
static const wchar_t *const panelNames[] = {L"..", L"Foo.cpp", L"Foo.h"};
static const INT_PTR ModuleNumber = 0x2100C;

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

// The one dialog while it is alive, as far2l keeps it: its procedure and
// Param, the name field's text, the radio buttons' states and the files'
// line the procedure writes.
enum { NameItem = 1, TypeCItem = 3, TypeCppItem = 4, FilesLineItem = 5, DialogItems = 6 };
struct LiveDialog {
    FARWINDOWPROC procedure;
    LONG_PTR param;
    int focused;
    std::wstring name, line;
    int checks[DialogItems];
};
static LiveDialog Dialog;

static HANDLE DialogHandle()
{
    return reinterpret_cast<HANDLE>(&Dialog);
}

static HANDLE DialogInit(INT_PTR, int, int, int, int, const wchar_t *, FarDialogItem *items,
                         unsigned count, DWORD, DWORD, FARWINDOWPROC procedure, LONG_PTR param)
{
    ++BenchServiceCalls.dialogInit;
    if (!items || count != DialogItems || items[NameItem].Type != DI_EDIT ||
        items[FilesLineItem].Type != DI_TEXT) {
        ++BenchServiceCalls.misuses;
        return InvalidHandle();
    }
    Dialog.procedure = procedure;
    Dialog.param = param;
    Dialog.focused = 0;
    for (unsigned i = 0; i < count; ++i) {
        Dialog.checks[i] = items[i].Type == DI_RADIOBUTTON ? items[i].Selected : 0;
        if (items[i].Focus)
            Dialog.focused = static_cast<int>(i);
    }
    Dialog.name = items[NameItem].PtrData ? items[NameItem].PtrData : L"";
    Dialog.line = items[FilesLineItem].PtrData ? items[FilesLineItem].PtrData : L"";
    return DialogHandle();
}

// far2l's own handling: a close allowed, a radio button's change accepted.
static LONG_PTR DefDlgProc(HANDLE dialog, int message, int item, LONG_PTR)
{
    ++BenchServiceCalls.defDlgProc;
    BenchServiceCalls.misuses += dialog != DialogHandle();
    switch (message) {
    case DN_CLOSE:
    case DN_EDITCHANGE:
        return 1;
    case DN_BTNCLICK:
        return item == TypeCItem || item == TypeCppItem;
    default:
        return 0;
    }
}

static LONG_PTR Notify(int message, int item, LONG_PTR param)
{
    return Dialog.procedure(DialogHandle(), message, item, param);
}

// The user's answer as far2l tells the procedure of it: the name typed into
// the field, C++ chosen when it is not (the old radio button's click, then
// the new one's), a change the procedure refuses undone.
static void TypeAnswer()
{
    if (Dialog.name != answerName) {
        Dialog.name = answerName;
        FarDialogItem copy = {};
        copy.Type = DI_EDIT;
        copy.PtrData = Dialog.name.c_str();
        Notify(DN_EDITCHANGE, NameItem, reinterpret_cast<LONG_PTR>(&copy));
    }
    if (Dialog.checks[TypeCppItem])
        return;
    Dialog.checks[TypeCItem] = BSTATE_UNCHECKED;
    Dialog.checks[TypeCppItem] = BSTATE_CHECKED;
    if (!Notify(DN_BTNCLICK, TypeCItem, 0) || !Notify(DN_BTNCLICK, TypeCppItem, 1)) {
        Dialog.checks[TypeCItem] = BSTATE_CHECKED;
        Dialog.checks[TypeCppItem] = BSTATE_UNCHECKED;
    }
}

// Enter in the name field. With a procedure far2l tells it of the start, of
// the answer's changes and of the close, which it may refuse: a refused
// close is a run gone wrong, and the dialog is left with Esc.
static int DialogRun(HANDLE dialog)
{
    ++BenchServiceCalls.dialogRun;
    BenchServiceCalls.misuses += dialog != DialogHandle();
    if (!Dialog.procedure) {
        Dialog.name = answerName;
        Dialog.checks[TypeCItem] = BSTATE_UNCHECKED;
        Dialog.checks[TypeCppItem] = BSTATE_CHECKED;
        return NameItem;
    }
    Notify(DN_INITDIALOG, Dialog.focused, Dialog.param);
    TypeAnswer();
    if (Notify(DN_CLOSE, NameItem, 0))
        return NameItem;
    ++BenchServiceCalls.closesRefused;
    Notify(DN_CLOSE, -1, 0);
    return -1;
}

static void DialogFree(HANDLE dialog)
{
    ++BenchServiceCalls.dialogFree;
    BenchServiceCalls.misuses += dialog != DialogHandle();
}

static LONG_PTR SendDlgMessage(HANDLE dialog, int message, int item, LONG_PTR param)
{
    ++BenchServiceCalls.sendDlgMessage;
    if (dialog != DialogHandle() || item < 0 || item >= DialogItems) {
        ++BenchServiceCalls.misuses;
        return 0;
    }
    switch (message) {
    case DM_GETDLGDATA:
        return Dialog.param;
    case DM_GETCHECK:
        return Dialog.checks[item];
    case DM_GETCONSTTEXTPTR:
        if (item == NameItem)
            return reinterpret_cast<LONG_PTR>(Dialog.name.c_str());
        break;
    case DM_SETTEXTPTR:
        // far2l copies the text; only the files' line is written.
        if (item == FilesLineItem && param) {
            Dialog.line = reinterpret_cast<const wchar_t *>(param);
            ++BenchServiceCalls.linesShown;
            return static_cast<LONG_PTR>(Dialog.line.size() - 1);
        }
        break;
    case DM_SETFOCUS:
        Dialog.focused = item;
        return 1;
    default:
        break;
    }
    ++BenchServiceCalls.misuses;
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
    info.DefDlgProc = DefDlgProc;
    plugin.SetStartupInfoW(&info);
    PluginInfo menu = {};
    plugin.GetPluginInfoW(&menu);
}

void SetBenchAnswers(const std::wstring &name, const std::wstring &panelFolder)
{
    answerName = name;
    answerFolder = panelFolder;
}
