/*
 * Runs the 3.x plugin DLL under a fake host and turns what that host recorded into the neutral
 * types the shared tests compare. Load comes first, since it fills the exports and the plugin's
 * GUID; Start comes next and fetches the menu and configuration GUIDs that Open and Configure hand
 * over. Answers, texts and settings are put into the shared host before a call, and its records
 * are read back after it. A call into OpenW or ConfigureW is then judged by HostTookTheRun, so a
 * record left unbalanced fails the test that caused it.
 */
#include "driver_far3.h"

#include <stdlib.h>
#include <string.h>

#include "letters.h"

using namespace far3;

std::string Far3DllPath()
{
    const char *dll = getenv("QUIMBRAL_DLL3");
    // The build hands over a Unix path, which Wine shows under drive Z: "/b/quimbral.dll" becomes
    // "Z:\b\quimbral.dll". With the variable unset the fallback path lets Load report a failure
    // instead of crashing on null.
    std::string path = std::string("Z:") + (dll ? dll : "/nonexistent/quimbral.dll");
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

template <typename Function>
static Function FindExport(HMODULE dll, const char *name)
{
    // The step through void * keeps compilers from warning about a cast between unlike function
    // types. A missing export comes back as null, which the caller has to check.
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
}

Far3Driver::Far3Driver(const std::string &rootKey)
{
    (void)rootKey;  // the fake host's store is the test's own already
    // The driver does not own the host, so it resets it before anything is loaded or scripted.
    ResetFakeHost3();
}

Far3Driver::~Far3Driver()
{
    // Null when Load never ran or the DLL did not load. After a missing export the handle is still
    // set, and it is released here.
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
    // ConfigureW is left out of this check: a DLL without it still loads, and Configure reports
    // the lack when a test needs it.
    if (!loaded.GetGlobalInfoW || !loaded.SetStartupInfoW || !loaded.GetPluginInfoW ||
        !loaded.OpenW) {
        *reason = path + " lacks an export";
        return false;
    }
    // The record stays in a member because its Guid is the key of the plugin's settings later on.
    // The host gets the same Guid, against which Boxes and Dialogs compare the sender of each
    // record.
    global = {};
    global.StructSize = sizeof(global);
    loaded.GetGlobalInfoW(&global);
    host().pluginGuid = global.Guid;
    return true;
}

void Far3Driver::Start()
{
    // A folder given by SetPanelFolder before Start is kept, and so is the one an earlier Start
    // filled in.
    if (host().panelFolder.empty()) {
        wchar_t folder[MAX_PATH];
        DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
        host().panelFolder.assign(folder, length);
    }
    // The function table is a member, as is moduleName below, so pointers to them stay good after
    // Start returns. The info record itself ends with this call.
    PluginStartupInfo info = MakeStartupInfo3(&functions);
    // The DLL's full path, as the host hands it: what is shipped beside it
    // is found from there.
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(loaded.dll, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short. The name is then left empty, and info
    // keeps the ModuleName it was made with.
    moduleName.assign(path, length < MAX_PATH ? length : 0);
    if (!moduleName.empty())
        info.ModuleName = moduleName.c_str();
    loaded.SetStartupInfoW(&info);
    PluginInfo menu = {};
    menu.StructSize = sizeof(menu);
    loaded.GetPluginInfoW(&menu);
    // The GUID is copied by value, so it does not depend on the plugin's array later. With no menu
    // line the former value stays.
    if (menu.PluginMenu.Count > 0 && menu.PluginMenu.Guids)
        menuItem = menu.PluginMenu.Guids[0];
    if (menu.PluginConfig.Count > 0 && menu.PluginConfig.Guids)
        configItem = menu.PluginConfig.Guids[0];
}

std::vector<std::string> Far3Driver::MenuEntries()
{
    // Asks the plugin anew instead of keeping the record from Start, so texts changed in between
    // show up. A null string is listed as "(null)" and not dropped, which keeps the count true.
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
    // Passes the GUID that Start read from the menu, as if the user had picked that line.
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
    // A pointer the plugin kept from the call now reads "###" where it read "abc", so text used
    // too late differs from what the test expects.
    line->assign(line->size(), L'#');
    return HostTookTheRun(result);
}

testing::AssertionResult Far3Driver::Configure(ConfigureFrom from, long long *changed)
{
    // The caller sees -1 if the overload below gives up before calling ConfigureW, because that
    // path leaves the result untouched.
    intptr_t result = -1;
    testing::AssertionResult took =
        Configure(from == ConfigureFrom::PluginsMenu ? &menuItem : &configItem, &result);
    *changed = result;
    return took;
}

testing::AssertionResult Far3Driver::Configure(const GUID *guid, intptr_t *changed)
{
    if (!loaded.ConfigureW)
        return testing::AssertionFailure() << "no ConfigureW";
    ConfigureInfo info = {sizeof(ConfigureInfo), guid ? guid : &configItem, nullptr};
    *changed = loaded.ConfigureW(&info);
    // ConfigureW gives no handle, so null stands in for one and only the host's records are
    // judged.
    return HostTookTheRun(nullptr);
}

testing::AssertionResult Far3Driver::HostTookTheRun(HANDLE result)
{
    // The checks look at what the host has gathered so far, not just at the last call. ForgetRuns
    // clears the dialogs but neither the misuses nor the count of open settings, so those go on
    // failing later calls.
    FakeHost3 &h = host();
    if (result != nullptr)
        return testing::AssertionFailure() << "OpenW returned " << result;
    // A dialog may be run once at most and must be freed as often as it ran: 1 run with 1 free
    // passes, 1 with 0 fails, and so does 2 with 2.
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

void Far3Driver::AnswerDialogAfterRefusal(const std::string &name, int radioItem)
{
    // Added to a list, where AnswerDialog replaces its single answer, so several tries can be
    // lined up in order.
    host().answersAfterRefusal.push_back(ConfirmDialog3(OemLetters(name), radioItem));
}

void Far3Driver::AcceptDialog(int radioItem)
{
    host().answerDialog = [radioItem](DialogState3 &state) -> intptr_t {
        // A dialog of fewer than five items has no items 3 and 4 to set, so it is closed with -1.
        if (state.texts.size() < 5)
            return -1;
        // Any other number leaves the radio buttons as the plugin showed them, which lets a test
        // accept the preselected kind. For 4, item 3 is cleared and item 4 checked, so the pair
        // never ends up both on.
        if (radioItem == 3 || radioItem == 4) {
            state.checks[3] = radioItem == 3 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
            state.checks[4] = radioItem == 4 ? BSTATE_CHECKED : BSTATE_UNCHECKED;
        }
        return 1;  // Enter in the name field, its text as shown
    };
}

void Far3Driver::AnswerOptions(const std::vector<OptionsAnswer> &answers)
{
    // The options dialog's items: the lists 2, 4 and 6, the licence 8, the
    // check box 9, the prefix 11, the template list 13.
    auto turn = std::make_shared<size_t>(0);
    host().answerDialog = [answers, turn](DialogState3 &state) -> intptr_t {
        if (state.texts.size() != 16 || *turn >= answers.size())
            return -1;
        const OptionsAnswer &answer = answers[(*turn)++];
        state.listPositions[2] = answer.sourceSuffix;
        state.listPositions[4] = answer.headerSuffix;
        state.listPositions[6] = answer.guard;
        state.texts[8] = answer.licenceFile;
        state.checks[9] = answer.openInEditor ? BSTATE_CHECKED : BSTATE_UNCHECKED;
        state.texts[11] = answer.commandPrefix;
        // A negative choice leaves the template list where the plugin put it.
        if (answer.templateChoice >= 0)
            state.listPositions[13] = answer.templateChoice;
        return answer.closedBy;
    };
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
    // An empty list also gives true, so this proves something only after a text was asked for.
    for (const auto &request : TheFakeHost3().textRequests)
        if (!request.first)
            return false;
    return true;
}

std::string Far3Driver::Spelled(const std::wstring &letters) const
{
    return OemBytes(letters);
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
        // The recorded error counts only if the box asked for the system's text; otherwise it
        // would be a stray value.
        box.systemError = box.systemText ? message.lastError : 0;
        box.boxId = GuidText(message.id);
        box.overDialog = message.dialogRunning;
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
            // Only plain values are taken from the item. Its texts, history and lists come from
            // the host's own copies, which run parallel to items and share the index i.
            const FarDialogItem &from = call.items[i];
            ShownItem item = {from.Type, from.X1, from.Y1, from.X2, from.Y2,
                              (from.Flags & DIF_FOCUS) != 0, (from.Flags & DIF_DEFAULTBUTTON) != 0,
                              from.Flags, from.Selected,
                              call.historyGiven[i] ? OemBytes(call.history[i]) : "",
                              OemBytes(call.data[i])};
            // The wide text is kept beside the byte form, which need not hold every letter.
            item.letters = call.data[i];
            item.maxLength = static_cast<long long>(from.MaxLength);
            item.list = call.listTexts[i];
            item.listSelected = call.listSelected[i];
            dialog.items.push_back(item);
        }
        for (const auto &set : call.textsSet)
            dialog.textsSet.emplace_back(set.first, set.second);
        for (const CloseAttempt3 &close : call.closes)
            dialog.closes.push_back(DialogClose{close.closedBy, close.answer != 0});
        dialog.focusSet = call.focusSet;
        for (const std::wstring &text : call.finalTexts)
            dialog.finalTexts.push_back(OemBytes(text));
        dialogs.push_back(dialog);
    }
    return dialogs;
}

void Far3Driver::ForgetRuns()
{
    // Drops the records only: scripted answers, texts, stored settings and the panel's folder stay
    // for the next run.
    host().messages.clear();
    host().dialogs.clear();
    host().textRequests.clear();
    host().panelCalls.clear();
    host().editorCalls.clear();
}

std::map<std::wstring, StoredSetting3> &Far3Driver::Settings()
{
    // Makes an empty set of settings on first use, so the const readers below use find instead.
    // Load must have filled global before.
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
    // A missing value, another type and a number beyond int all read as -1. A kind of -1 is stored
    // as a huge unsigned number, fails the range check and so comes back as -1 too.
    if (value == plugin->second.end() || value->second.type != FST_QWORD ||
        value->second.number > 0x7FFFFFFF)
        return -1;
    return static_cast<int>(value->second.number);
}

void Far3Driver::StoreOption(const std::string &name, const StoredValue &value)
{
    Settings()[OemLetters(name)] =
        value.isText ? StoredSetting3{FST_STRING, 0, value.text}
                     : StoredSetting3{FST_QWORD, static_cast<unsigned long long>(value.number), L""};
}

StoredValues Far3Driver::StoredOptions() const
{
    StoredValues values;
    auto plugin = TheFakeHost3().settings.find(GuidText(global.Guid));
    if (plugin == TheFakeHost3().settings.end())
        return values;
    // Takes in all the plugin's values, ModuleType among them. Whatever is not a string is read as
    // a signed number.
    for (const auto &setting : plugin->second)
        values[OemBytes(setting.first)] =
            setting.second.type == FST_STRING
                ? TextValue(setting.second.text)
                : NumberValue(static_cast<long long>(setting.second.number));
    return values;
}

bool Far3Driver::PublishedPrefix(std::wstring *prefix)
{
    PluginInfo info = {};
    info.StructSize = sizeof(info);
    loaded.GetPluginInfoW(&info);
    *prefix = info.CommandPrefix ? info.CommandPrefix : L"";
    // The result tells no prefix from an empty one: null gives false, an empty string true, and
    // *prefix is empty in both cases.
    return info.CommandPrefix != nullptr;
}

std::string Far3Driver::ContentName(const std::string &name) const
{
    // The expected file content holds the name in UTF-8, so the bytes go through wide letters
    // first.
    return Utf8(OemLetters(name));
}

bool Far3Driver::SetPanelFolder(const std::string &path)
{
    host().panelFolder = OemLetters(path);
    return true;
}

int Far3Driver::PanelCursorMoves() const
{
    int moves = 0;
    for (const PanelCall3 &call : TheFakeHost3().panelCalls)
        moves += call.command == FCTL_REDRAWPANEL && call.param2Given;
    return moves;
}

std::vector<EditorOpening> Far3Driver::EditorCalls() const
{
    std::vector<EditorOpening> calls;
    for (const EditorCall3 &call : TheFakeHost3().editorCalls)
        calls.push_back(EditorOpening{call.fileName, call.titleGiven, call.x1, call.y1, call.x2,
                                      call.y2, call.flags, call.startLine, call.startChar,
                                      call.codePage, call.dialogsAlive});
    return calls;
}

void Far3Driver::OnEditor(std::function<void()> look)
{
    host().onEditor = look;
}

void Far3Driver::LeaveNoEditor()
{
    host().noEditor = true;
}

std::unique_ptr<PluginDriver> MakeFar3Driver(const std::string &rootKey)
{
    return std::make_unique<Far3Driver>(rootKey);
}
