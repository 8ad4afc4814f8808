/*
 * Plays far2l for one plugin module, from loading it to answering its calls. LoadBenchPlugin fills
 * in the exports, StartBenchPlugin hands the plugin the callbacks, and SetBenchAnswers sets the
 * name and folder that later calls read. When the plugin opens a dialog, DialogInit keeps its
 * procedure and DialogRun passes Events to RunBenchDialog; the functions in Events call that
 * procedure, which can come back through SendDlgMessage and DefDlgProc. They share file-level
 * state without locks, so there is one dialog at a time and calls must not overlap between
 * threads.
 */
#include "host2l.h"

#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

#include "bench/bench_dialog.h"

using namespace far2l;

ServiceCalls2l BenchServiceCalls;

static std::wstring answerName, answerFolder;
// The index is the item number FCTL_GETPANELITEM takes, so a name added here also needs a new
// ItemsNumber and upper bound in Control.
static const wchar_t *const panelNames[] = {L"..", L"Foo.cpp", L"Foo.h"};
static const INT_PTR ModuleNumber = 0x2100C;

static const wchar_t *GetMsg(INT_PTR, int)
{
    ++BenchServiceCalls.getMsg;
    return L"text";
}

// -1 is the answer for a box closed without choosing a button, so no question the plugin asks this
// way is confirmed.
static int Message(INT_PTR, DWORD, const wchar_t *, const wchar_t *const *, int, int)
{
    ++BenchServiceCalls.message;
    return -1;
}

// The one dialog while it is alive, with the procedure and Param the
// plugin gave.
static BenchDialog Dialog;
static FARWINDOWPROC Procedure;
static LONG_PTR ProcedureParam;

// The address of a static object: each dialog gets the same handle, and comparing pointers is
// enough to spot a foreign one.
static HANDLE DialogHandle()
{
    return reinterpret_cast<HANDLE>(&Dialog);
}

static HANDLE DialogInit(INT_PTR, int, int, int, int, const wchar_t *, FarDialogItem *items,
                         unsigned count, DWORD, DWORD, FARWINDOWPROC procedure, LONG_PTR param)
{
    ++BenchServiceCalls.dialogInit;
    // The count is tested before an item is read; when it is wrong, radios is false and the next
    // condition stops there without indexing items.
    bool radios = items && count == BenchDialogItems &&
                  items[BenchTypeCItem].Type == DI_RADIOBUTTON &&
                  items[BenchTypeCppItem].Type == DI_RADIOBUTTON;
    if (!radios || items[BenchNameItem].Type != DI_EDIT ||
        items[BenchFilesLineItem].Type != DI_TEXT) {
        ++BenchServiceCalls.misuses;
        return InvalidHandle();
    }
    // Overwrites the last dialog's state in place, so DialogFree must have collected its counters
    // before this.
    Dialog = NewBenchDialog(procedure != nullptr, items[BenchNameItem].PtrData,
                            items[BenchFilesLineItem].PtrData, items[BenchTypeCItem].Selected,
                            items[BenchTypeCppItem].Selected);
    Procedure = procedure;
    ProcedureParam = param;
    // The last item with Focus wins: with it on items 1 and 3, focused ends as 3. With none, the
    // value from NewBenchDialog stays.
    for (unsigned i = 0; i < count; ++i)
        Dialog.focused = items[i].Focus ? static_cast<int>(i) : Dialog.focused;
    return DialogHandle();
}

// far2l's own handling: a close allowed, a radio button's change accepted.
static LONG_PTR DefDlgProc(HANDLE dialog, int message, int item, LONG_PTR)
{
    ++BenchServiceCalls.defDlgProc;
    BenchServiceCalls.misuses += dialog != DialogHandle();
    if (message == DN_CLOSE || message == DN_EDITCHANGE)
        return 1;
    return message == DN_BTNCLICK && (item == BenchTypeCItem || item == BenchTypeCppItem);
}

static intptr_t DialogStarts(int focused)
{
    return Procedure(DialogHandle(), DN_INITDIALOG, focused, ProcedureParam);
}

// far2l hands the procedure a copy of the edit with its new text.
static intptr_t NameChanged(const wchar_t *text)
{
    // The copy is a local, so the procedure may use it only during the call.
    FarDialogItem copy = {};
    copy.Type = DI_EDIT;
    copy.PtrData = text;
    return Procedure(DialogHandle(), DN_EDITCHANGE, BenchNameItem,
                     reinterpret_cast<LONG_PTR>(&copy));
}

static intptr_t RadioClicked(int item, bool chosen)
{
    return Procedure(DialogHandle(), DN_BTNCLICK, item, chosen ? 1 : 0);
}

static intptr_t DialogCloses(int closedBy)
{
    return Procedure(DialogHandle(), DN_CLOSE, closedBy, 0);
}

static const DialogEvents Events = {DialogStarts, NameChanged, RadioClicked, DialogCloses};

static int DialogRun(HANDLE dialog)
{
    ++BenchServiceCalls.dialogRun;
    BenchServiceCalls.misuses += dialog != DialogHandle();
    return RunBenchDialog(&Dialog, answerName, Events);
}

// Adds the dialog's counters to the bench's totals, so it must come once per dialog; a second call
// would add the same counts again.
static void DialogFree(HANDLE dialog)
{
    ++BenchServiceCalls.dialogFree;
    BenchServiceCalls.misuses += dialog != DialogHandle();
    BenchServiceCalls.linesShown += Dialog.linesShown;
    BenchServiceCalls.closesRefused += Dialog.closesRefused;
}

static LONG_PTR SendDlgMessage(HANDLE dialog, int message, int item, LONG_PTR param)
{
    ++BenchServiceCalls.sendDlgMessage;
    // Guards the index into checks, and holds for messages that ignore the item too: DM_GETDLGDATA
    // with item -1 is a misuse.
    if (dialog != DialogHandle() || item < 0 || item >= BenchDialogItems) {
        ++BenchServiceCalls.misuses;
        return 0;
    }
    if (message == DM_GETDLGDATA)
        return ProcedureParam;
    if (message == DM_GETCHECK)
        return Dialog.checks[item];
    // The pointer goes into Dialog.name itself, so it holds only until the name changes or another
    // DialogInit replaces it.
    if (message == DM_GETCONSTTEXTPTR && item == BenchNameItem)
        return reinterpret_cast<LONG_PTR>(Dialog.name.c_str());
    // far2l copies the text; for a text item it answers the length less one.
    if (message == DM_SETTEXTPTR &&
        SetBenchDialogText(&Dialog, item, reinterpret_cast<const wchar_t *>(param)))
        return static_cast<LONG_PTR>(Dialog.line.size()) - 1;
    if (message == DM_SETFOCUS) {
        Dialog.focused = item;
        return 1;
    }
    // The name's history, which the plugin adds to once the close is allowed.
    if (message == DM_ADDHISTORY && item == BenchNameItem && param)
        return 1;
    // Reached by a message not handled above, and by a DM_SETTEXTPTR that SetBenchDialogText
    // turned down.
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
    // Sizes are in characters with the closing null: a folder of 10 characters answers 11, and is
    // copied only when param1 is at least 11. Without a buffer the answer alone tells how much to
    // allocate.
    case FCTL_GETPANELDIR:
        if (param2 && param1 > static_cast<int>(answerFolder.size()))
            memcpy(reinterpret_cast<void *>(param2), answerFolder.c_str(),
                   (answerFolder.size() + 1) * sizeof(wchar_t));
        return static_cast<int>(answerFolder.size() + 1);
    // With param2 zero this only answers the size in bytes; otherwise the buffer must already be
    // that large, as no size comes with it. Foo.h needs the record plus 6 characters, 24 bytes
    // where wchar_t has four.
    case FCTL_GETPANELITEM: {
        if (param1 < 0 || param1 > 2)
            return 0;
        const wchar_t *name = panelNames[param1];
        size_t length = wcslen(name) + 1;
        if (param2) {
            unsigned char *buffer = reinterpret_cast<unsigned char *>(param2);
            PluginPanelItem item = {};
            // The name lies right behind the record, and lpwszFileName points at it, so it lives
            // as long as the caller's buffer.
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
    // Keeps the slash: /a/b/x gives /a/b/. The path should be absolute, because dlopen uses it
    // after the chdir and would look up a relative one from the new folder.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!getcwd(here, sizeof(here)) || chdir(folder.c_str()) != 0) {
        *reason = folder + " cannot be entered";
        return false;
    }
    plugin->module = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
    const char *error = plugin->module ? nullptr : dlerror();
    // The chdir stands first so that the old folder is restored even when the module did not load.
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
    // Static, so that the FSF pointer stays valid after this function returns; info is a local,
    // and the plugin must copy what it keeps of it.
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
