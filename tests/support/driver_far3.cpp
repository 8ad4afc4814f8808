#include "driver_far3.h"

#include <stdlib.h>
#include <string.h>

#include "letters.h"

using namespace far3;

std::string Far3DllPath()
{
    const char *dll = getenv("QUIMBRAL_DLL3");
    std::string path = std::string("Z:") + (dll ? dll : "/nonexistent/quimbral.dll");
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

template <typename Function>
static Function FindExport(HMODULE dll, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
}

Far3Driver::Far3Driver(const std::string &rootKey)
{
    (void)rootKey;  // the fake host's store is the test's own already
    ResetFakeHost3();
}

Far3Driver::~Far3Driver()
{
    if (loaded.dll)
        FreeLibrary(loaded.dll);
}

bool Far3Driver::Load(std::string *reason)
{
    std::string path = Far3DllPath();
    loaded.dll = LoadLibraryA(path.c_str());
    if (!loaded.dll) {
        *reason = path + " does not load, error " + std::to_string(GetLastError());
        return false;
    }
    loaded.GetGlobalInfoW = FindExport<FARGETGLOBALINFOW>(loaded.dll, "GetGlobalInfoW");
    loaded.SetStartupInfoW = FindExport<FARSETSTARTUPINFOW>(loaded.dll, "SetStartupInfoW");
    loaded.GetPluginInfoW = FindExport<FARGETPLUGININFOW>(loaded.dll, "GetPluginInfoW");
    loaded.OpenW = FindExport<FAROPENW>(loaded.dll, "OpenW");
    loaded.ConfigureW = FindExport<FARCONFIGUREW>(loaded.dll, "ConfigureW");
    if (!loaded.GetGlobalInfoW || !loaded.SetStartupInfoW || !loaded.GetPluginInfoW ||
        !loaded.OpenW) {
        *reason = path + " lacks an export";
        return false;
    }
    global = {};
    global.StructSize = sizeof(global);
    loaded.GetGlobalInfoW(&global);
    host().pluginGuid = global.Guid;
    return true;
}

void Far3Driver::Start()
{
    if (host().panelFolder.empty()) {
        wchar_t folder[MAX_PATH];
        DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
        host().panelFolder.assign(folder, length);
    }
    PluginStartupInfo info = MakeStartupInfo3(&functions);
    loaded.SetStartupInfoW(&info);
    PluginInfo menu = {};
    menu.StructSize = sizeof(menu);
    loaded.GetPluginInfoW(&menu);
    if (menu.PluginMenu.Count > 0 && menu.PluginMenu.Guids)
        menuItem = menu.PluginMenu.Guids[0];
    if (menu.PluginConfig.Count > 0 && menu.PluginConfig.Guids)
        configItem = menu.PluginConfig.Guids[0];
}

std::vector<std::string> Far3Driver::MenuEntries()
{
    PluginInfo info = {};
    info.StructSize = sizeof(info);
    loaded.GetPluginInfoW(&info);
    std::vector<std::string> entries;
    for (size_t i = 0; i < info.PluginMenu.Count; ++i)
        entries.push_back(info.PluginMenu.Strings[i] ? OemBytes(info.PluginMenu.Strings[i])
                                                     : "(null)");
    return entries;
}

testing::AssertionResult Far3Driver::Open()
{
    OpenInfo info = {sizeof(OpenInfo), OPEN_PLUGINSMENU, &menuItem, 0, nullptr};
    return HostTookTheRun(loaded.OpenW(&info));
}

testing::AssertionResult Far3Driver::OpenCommandLine(const std::wstring &text)
{
    static const GUID zero = {};
    // The host's copy of the line lives only during the call.
    auto line = std::make_unique<std::wstring>(text);
    OpenCommandLineInfo command = {sizeof(OpenCommandLineInfo), line->c_str()};
    OpenInfo info = {sizeof(OpenInfo), OPEN_COMMANDLINE, &zero,
                     reinterpret_cast<intptr_t>(&command), nullptr};
    HANDLE result = loaded.OpenW(&info);
    line->assign(line->size(), L'#');
    return HostTookTheRun(result);
}

testing::AssertionResult Far3Driver::Configure(const GUID *guid, intptr_t *changed)
{
    if (!loaded.ConfigureW)
        return testing::AssertionFailure() << "no ConfigureW";
    ConfigureInfo info = {sizeof(ConfigureInfo), guid ? guid : &configItem, nullptr};
    *changed = loaded.ConfigureW(&info);
    return HostTookTheRun(nullptr);
}

testing::AssertionResult Far3Driver::HostTookTheRun(HANDLE result)
{
    FakeHost3 &h = host();
    if (result != nullptr)
        return testing::AssertionFailure() << "OpenW returned " << result;
    for (const RecordedDialog3 &dialog : h.dialogs)
        if (dialog.frees != dialog.runs || dialog.runs > 1)
            return testing::AssertionFailure()
                   << "a dialog run " << dialog.runs << " times, freed " << dialog.frees;
    if (h.settingsOpen != 0)
        return testing::AssertionFailure() << h.settingsOpen << " settings handles left open";
    if (!h.misuses.empty())
        return testing::AssertionFailure() << h.misuses[0];
    return testing::AssertionSuccess();
}

void Far3Driver::AnswerDialog(const std::string &name, int radioItem)
{
    AnswerDialogLetters(OemLetters(name), radioItem);
}

void Far3Driver::AnswerDialogLetters(const std::wstring &name, int radioItem)
{
    host().answerDialog = ConfirmDialog3(name, radioItem);
}

void Far3Driver::CancelDialog()
{
    host().answerDialog = nullptr;
}

void Far3Driver::AnswerBoxes(const std::vector<int> &answers)
{
    host().messageAnswers = answers;
}

void Far3Driver::OnBox(std::function<void()> look)
{
    host().onMessage = look;
}

std::string Far3Driver::Text(int id) const
{
    return OemBytes(FakeText3(id));
}

void Far3Driver::SetText(int id, const std::string &text)
{
    host().texts[id] = OemLetters(text);
}

void Far3Driver::MissText(int id)
{
    host().missingTexts.insert(id);
}

bool Far3Driver::TextsAskedAsThisPlugin() const
{
    for (const auto &request : TheFakeHost3().textRequests)
        if (!request.first)
            return false;
    return true;
}

std::vector<ShownBox> Far3Driver::Boxes() const
{
    std::vector<ShownBox> boxes;
    const FakeHost3 &h = TheFakeHost3();
    for (const RecordedMessage3 &message : h.messages) {
        ShownBox box = {};
        box.flags = message.flags;
        box.warning = message.flags & FMSG_WARNING;
        box.leftAligned = message.flags & FMSG_LEFTALIGN;
        box.fromThisPlugin = memcmp(&message.pluginId, &h.pluginGuid, sizeof(GUID)) == 0;
        box.systemText = message.flags & FMSG_ERRORTYPE;
        box.systemError = box.systemText ? message.lastError : 0;
        box.boxId = GuidText(message.id);
        box.helpTopic = message.helpTopicGiven ? OemBytes(message.helpTopic) : "(null)";
        intptr_t count = static_cast<intptr_t>(message.lines.size());
        for (intptr_t i = 0; i < count; ++i) {
            std::string line = OemBytes(message.lines[i]);
            if (i == 0)
                box.title = line;
            else if (i >= count - message.buttons)
                box.buttons.push_back(line);
            else
                box.lines.push_back(line);
        }
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<ShownDialog> Far3Driver::Dialogs() const
{
    std::vector<ShownDialog> dialogs;
    const FakeHost3 &h = TheFakeHost3();
    for (const RecordedDialog3 &call : h.dialogs) {
        ShownDialog dialog = {call.x1, call.y1, call.x2, call.y2,
                              memcmp(&call.pluginId, &h.pluginGuid, sizeof(GUID)) == 0,
                              call.helpTopicGiven ? OemBytes(call.helpTopic) : "(null)", {}};
        for (size_t i = 0; i < call.items.size(); ++i) {
            const FarDialogItem &from = call.items[i];
            ShownItem item = {from.Type, from.X1, from.Y1, from.X2, from.Y2,
                              (from.Flags & DIF_FOCUS) != 0, (from.Flags & DIF_DEFAULTBUTTON) != 0,
                              from.Flags, from.Selected,
                              call.historyGiven[i] ? OemBytes(call.history[i]) : "",
                              OemBytes(call.data[i])};
            dialog.items.push_back(item);
        }
        dialogs.push_back(dialog);
    }
    return dialogs;
}

void Far3Driver::ForgetRuns()
{
    host().messages.clear();
    host().dialogs.clear();
    host().textRequests.clear();
    host().panelCalls.clear();
}

std::map<std::wstring, StoredSetting3> &Far3Driver::Settings()
{
    return host().settings[GuidText(global.Guid)];
}

void Far3Driver::StoreKind(int kind)
{
    Settings()[L"ModuleType"] = StoredSetting3{FST_QWORD, static_cast<unsigned long long>(kind), L""};
}

int Far3Driver::StoredKind() const
{
    auto plugin = TheFakeHost3().settings.find(GuidText(global.Guid));
    if (plugin == TheFakeHost3().settings.end())
        return -1;
    auto value = plugin->second.find(L"ModuleType");
    if (value == plugin->second.end() || value->second.type != FST_QWORD ||
        value->second.number > 0x7FFFFFFF)
        return -1;
    return static_cast<int>(value->second.number);
}

std::string Far3Driver::ContentName(const std::string &name) const
{
    return Utf8(OemLetters(name));
}

bool Far3Driver::SetPanelFolder(const std::string &path)
{
    host().panelFolder = OemLetters(path);
    return true;
}

std::unique_ptr<PluginDriver> MakeFar3Driver(const std::string &rootKey)
{
    return std::make_unique<Far3Driver>(rootKey);
}
