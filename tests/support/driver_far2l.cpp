/*
 * Loads the far2l plugin into the test process and plays the host for it, against a temporary
 * profile folder that the constructor makes and the destructor removes. Load finds the exports and
 * Start hands over the startup data; both must come before the plugin is opened, configured or
 * asked for its menu. Answers go into the shared fake host beforehand, and its recordings are
 * afterwards translated into the form that tests compare. Settings are read and written directly
 * in the plugin's ini file, so tests can check them without trusting the plugin's own code.
 */
#include "driver_far2l.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "letters.h"
#include "scratch.h"
#include "text_lines.h"

using namespace far2l;

// Without the variable the path names a folder that should not exist, so Load fails with a
// readable reason instead of handling a null pointer.
std::string Far2lPluginPath()
{
    const char *path = getenv("QUIMBRAL_PLUGIN2L");
    return path ? path : "/nonexistent/quimbral.far-plug-wide";
}

// The function type is deduced from the field that receives the address, so call sites need no
// cast, but nothing checks that the export really has that signature. A missing export leaves the
// field null.
template <typename Function>
static void FindExport(void *module, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(dlsym(module, name));
}

Far2lDriver::Far2lDriver()
{
    ResetFakeHost2l();
    // mkdtemp writes the final name over the X's, so this has to be a writable array. If it fails,
    // profileFolder stays empty and the destructor knows there is nothing to remove.
    char folder[] = "/tmp/quimbral-profile.XXXXXX";
    if (mkdtemp(folder))
        profileFolder = folder;
    // Set before the plugin is loaded, so that it works on the temporary profile and not on the
    // settings of whoever runs the tests.
    setenv("FARSETTINGS", profileFolder.c_str(), 1);
}

Far2lDriver::~Far2lDriver()
{
    // The module is closed before its profile is deleted, so no plugin code is left that could
    // still use the folder.
    if (loaded.module)
        dlclose(loaded.module);
    unsetenv("FARSETTINGS");
    if (!profileFolder.empty())
        RemoveTree(profileFolder);
}

// On failure it returns false with a reason. A module that opened but lacks an export stays open
// until the destructor closes it.
bool Far2lDriver::Load(std::string *reason)
{
    std::string path = Far2lPluginPath();
    char here[4096];
    if (!getcwd(here, sizeof(here))) {
        *reason = "no current folder";
        return false;
    }
    // Keeps the slash: "/a/b.so" gives "/a/". Without any slash, npos + 1 wraps to 0, the folder
    // is empty and chdir refuses it.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (chdir(folder.c_str()) != 0) {
        *reason = folder + " cannot be entered";
        return false;
    }
    // The current folder is the plugin's own while it loads, so code that runs during loading sees
    // that folder.
    loaded.module = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
    // Taken at once, as a later dl call could replace the message. A null error below therefore
    // means that the module did load but the old folder could not be entered again.
    const char *error = loaded.module ? nullptr : dlerror();
    // The chdir stands first in the condition so that the old folder is restored even when dlopen
    // failed; the other way round, it would be skipped.
    if (chdir(here) != 0 || !loaded.module) {
        *reason = path + " does not load: " + (error ? error : "the folder is gone");
        return false;
    }
    FindExport(loaded.module, "GetMinFarVersionW", &loaded.GetMinFarVersionW);
    FindExport(loaded.module, "SetStartupInfoW", &loaded.SetStartupInfoW);
    FindExport(loaded.module, "GetPluginInfoW", &loaded.GetPluginInfoW);
    FindExport(loaded.module, "OpenPluginW", &loaded.OpenPluginW);
    FindExport(loaded.module, "ConfigureW", &loaded.ConfigureW);
    // ConfigureW is left out of this check, since Configure reports its absence itself.
    if (!loaded.GetMinFarVersionW || !loaded.SetStartupInfoW || !loaded.GetPluginInfoW ||
        !loaded.OpenPluginW) {
        *reason = path + " lacks an export";
        return false;
    }
    // Called for its place in the sequence, ahead of SetStartupInfoW; its result is not used.
    loaded.GetMinFarVersionW();
    moduleName = Utf8Letters(path);
    return true;
}

void Far2lDriver::Start()
{
    // A folder chosen earlier through SetPanelFolder is kept; otherwise the panel shows the
    // current folder of the test process.
    if (host().panelFolder.empty()) {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)))
            host().panelFolder = Utf8Letters(folder);
    }
    // The struct itself is gone once Start returns, while functions and moduleName are members and
    // last as long as the driver.
    PluginStartupInfo startup = MakeStartupInfo2l(&functions, moduleName.c_str());
    loaded.SetStartupInfoW(&startup);
    info = {};  // far2l zero-fills it and sets no StructSize
    loaded.GetPluginInfoW(&info);
}

std::vector<std::string> Far2lDriver::MenuEntries()
{
    // Asks the plugin afresh into a struct of its own, so the info filled by Start is left alone.
    PluginInfo menu = {};
    loaded.GetPluginInfoW(&menu);
    std::vector<std::string> entries;
    for (int i = 0; i < menu.PluginMenuStringsNumber; ++i)
        entries.push_back(menu.PluginMenuStrings[i] ? SpelledLetters(menu.PluginMenuStrings[i])
                                                    : "(null)");
    return entries;
}

// Checks how the plugin treated the host: a dialog must be freed exactly once and run at most
// once, so one that was made and freed without being run passes. It looks at every dialog recorded
// since the last ForgetRuns, and reports only the first misuse.
testing::AssertionResult Far2lDriver::HostTookTheRun()
{
    FakeHost2l &h = host();
    for (const RecordedDialog2l &dialog : h.dialogs)
        if (dialog.frees != 1 || dialog.runs > 1)
            return testing::AssertionFailure()
                   << "a dialog run " << dialog.runs << " times, freed " << dialog.frees;
    if (!h.misuses.empty())
        return testing::AssertionFailure() << h.misuses[0];
    return testing::AssertionSuccess();
}

testing::AssertionResult Far2lDriver::Open()
{
    HANDLE result = loaded.OpenPluginW(OPEN_PLUGINSMENU, 0);
    if (result != InvalidHandle())
        return testing::AssertionFailure() << "OpenPluginW returned " << result;
    return HostTookTheRun();
}

testing::AssertionResult Far2lDriver::OpenCommandLine(const std::wstring &text)
{
    // far2l's copy of the line lives only during the call.
    std::wstring line = text;
    // The text travels as a pointer inside an integer argument, as OPEN_COMMANDLINE expects.
    HANDLE result = loaded.OpenPluginW(OPEN_COMMANDLINE, reinterpret_cast<INT_PTR>(line.c_str()));
    // Overwrites the characters in place, so a plugin that kept the pointer instead of a copy
    // would show a row of # in later checks.
    line.assign(line.size(), L'#');
    if (result != InvalidHandle())
        return testing::AssertionFailure() << "OpenPluginW returned " << result;
    return HostTookTheRun();
}

// changed is -1 if there is no ConfigureW, and otherwise holds exactly what the plugin returned.
// Where the call came from makes no difference here.
testing::AssertionResult Far2lDriver::Configure(ConfigureFrom, long long *changed)
{
    *changed = -1;
    if (!loaded.ConfigureW)
        return testing::AssertionFailure() << "no ConfigureW";
    // The index of the line chosen: the one configuration line, or the one
    // menu line Shift+F9 was pressed on.
    *changed = loaded.ConfigureW(0);
    return HostTookTheRun();
}

void Far2lDriver::AnswerDialog(const std::string &name, int radioItem)
{
    AnswerDialogLetters(NativeLetters(name), radioItem);
}

void Far2lDriver::AnswerDialogLetters(const std::wstring &name, int radioItem)
{
    host().answerDialog = ConfirmDialog2l(name, radioItem);
}

// Adds to a queue, so repeated calls give successive answers, whereas AnswerDialog replaces the
// one it set before.
void Far2lDriver::AnswerDialogAfterRefusal(const std::string &name, int radioItem)
{
    host().answersAfterRefusal.push_back(ConfirmDialog2l(NativeLetters(name), radioItem));
}

void Far2lDriver::AcceptDialog(int radioItem)
{
    host().answerDialog = AcceptDialog2l(radioItem);
}

void Far2lDriver::AnswerOptions(const std::vector<OptionsAnswer> &answers)
{
    // The options dialog's items: the lists 2, 4 and 6, the licence 8, the
    // check box 9, the prefix 11, the template list 13.
    auto turn = std::make_shared<size_t>(0);
    // The counter is shared through a pointer because copies of a std::function copy its captures,
    // and each copy would otherwise count for itself. A dialog without exactly 16 items, or one
    // more dialog than there are answers, gets -1, which is no item's index.
    host().answerDialog = [answers, turn](DialogState2l &state) -> int {
        if (state.texts.size() != 16 || *turn >= answers.size())
            return -1;
        const OptionsAnswer &answer = answers[(*turn)++];
        state.listPositions[2] = answer.sourceSuffix;
        state.listPositions[4] = answer.headerSuffix;
        state.listPositions[6] = answer.guard;
        state.texts[8] = answer.licenceFile;
        state.checks[9] = answer.openInEditor ? BSTATE_CHECKED : BSTATE_UNCHECKED;
        state.texts[11] = answer.commandPrefix;
        // A negative choice leaves the template list at the position the plugin gave it.
        if (answer.templateChoice >= 0)
            state.listPositions[13] = answer.templateChoice;
        return answer.closedBy;
    };
}

void Far2lDriver::CancelDialog()
{
    host().answerDialog = nullptr;
}

void Far2lDriver::AnswerBoxes(const std::vector<int> &answers)
{
    host().messageAnswers = answers;
}

void Far2lDriver::OnBox(std::function<void()> look)
{
    host().onMessage = look;
}

std::string Far2lDriver::Text(int id) const
{
    return SpelledLetters(FakeText2l(id));
}

void Far2lDriver::SetText(int id, const std::string &text)
{
    host().texts[id] = NativeLetters(text);
}

void Far2lDriver::MissText(int id)
{
    host().missingTexts.insert(id);
}

// The flag in first was recorded with each request. With no requests the result is true.
bool Far2lDriver::TextsAskedAsThisPlugin() const
{
    for (const auto &request : TheFakeHost2l().textRequests)
        if (!request.first)
            return false;
    return true;
}

// Turns a path written with backslashes into the native form, so L"a\\b" becomes L"a/b" and tests
// can spell paths one way for every build.
std::wstring Far2lDriver::PathLetters(const std::wstring &path) const
{
    std::wstring letters = path;
    for (wchar_t &letter : letters)
        if (letter == L'\\')
            letter = L'/';
    return letters;
}

std::string Far2lDriver::Spelled(const std::wstring &letters) const
{
    return SpelledLetters(letters);
}

std::vector<ShownBox> Far2lDriver::Boxes() const
{
    std::vector<ShownBox> boxes;
    for (const RecordedMessage2l &message : TheFakeHost2l().messages) {
        ShownBox box = {};
        box.flags = message.flags;
        box.warning = message.flags & FMSG_WARNING;
        box.leftAligned = message.flags & FMSG_LEFTALIGN;
        box.fromThisPlugin = message.moduleNumber == FakeModuleNumber2l();
        box.overDialog = message.dialogRunning;
        // Keeps a missing help topic apart from an empty one, which would otherwise both come out
        // as "".
        box.helpTopic = message.helpTopicGiven ? SpelledLetters(message.helpTopic) : "(null)";
        // Lines are split as in the 1.x driver: the first is the title, the last message.buttons
        // are buttons, and the rest are the body.
        int count = static_cast<int>(message.lines.size());
        for (int i = 0; i < count; ++i) {
            std::string line = SpelledLetters(message.lines[i]);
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

std::vector<ShownDialog> Far2lDriver::Dialogs() const
{
    std::vector<ShownDialog> dialogs;
    for (const RecordedDialog2l &call : TheFakeHost2l().dialogs) {
        ShownDialog dialog = {call.x1, call.y1, call.x2, call.y2,
                              call.moduleNumber == FakeModuleNumber2l(),
                              call.helpTopicGiven ? SpelledLetters(call.helpTopic) : "(null)", {}};
        // The recorded texts, histories and lists run parallel to items, so one index serves them
        // all and their sizes must match.
        for (size_t i = 0; i < call.items.size(); ++i) {
            const FarDialogItem &from = call.items[i];
            ShownItem item = {from.Type, from.X1, from.Y1, from.X2, from.Y2, from.Focus != 0,
                              from.DefaultButton != 0, from.Flags, from.Selected,
                              call.historyGiven[i] ? SpelledLetters(call.history[i]) : "",
                              SpelledLetters(call.data[i])};
            // The unspelled letters are kept beside the spelled text, for tests that compare exact
            // wide characters.
            item.letters = call.data[i];
            item.maxLength = static_cast<long long>(from.MaxLen);
            item.list = call.listTexts[i];
            item.listSelected = call.listSelected[i];
            dialog.items.push_back(item);
        }
        for (const auto &set : call.textsSet)
            dialog.textsSet.emplace_back(set.first, set.second);
        for (const CloseAttempt2l &close : call.closes)
            dialog.closes.push_back(DialogClose{close.closedBy, close.answer != 0});
        // From here on the values come from the dialog's state as the run left it, not from the
        // items it was created with.
        dialog.focusSet = call.state.focus;
        for (const std::wstring &text : call.state.texts)
            dialog.finalTexts.push_back(SpelledLetters(text));
        dialogs.push_back(dialog);
    }
    return dialogs;
}

// Clears the recorded calls but not misuses, so an earlier misuse still fails the next
// HostTookTheRun. Answers and replaced texts stay too.
void Far2lDriver::ForgetRuns()
{
    host().messages.clear();
    host().dialogs.clear();
    host().textRequests.clear();
    host().panelCalls.clear();
    host().editorCalls.clear();
}

std::string Far2lDriver::SettingsFile() const
{
    return profileFolder + "/.config/plugins/quimbral/config.ini";
}

// Sets one name=bytes line in the [Settings] section and keeps all other lines. The bytes go in
// unchecked, so a test can plant values that the plugin would never write.
void Far2lDriver::StoreLine(const std::string &name, const std::string &bytes)
{
    std::string folder = profileFolder;
    // mkdir makes one level at a time, hence the loop. Its result is ignored because the folders
    // already exist from the second call on.
    for (const char *part : {"/.config", "/plugins", "/quimbral"}) {
        folder += part;
        mkdir(folder.c_str(), 0700);
    }
    std::vector<std::string> lines = TextLines(ReadFileBytes(SettingsFile()));
    size_t section = 0;
    while (section < lines.size() && lines[section] != "[Settings]")
        ++section;
    // A file without the section gets it at the end, so the index after it is the end of the list.
    if (section == lines.size())
        lines.push_back("[Settings]");
    size_t at = section + 1;
    // Stops at the line to replace, at the next section's header or at the end. Comparing with the
    // = included keeps "Guard" from matching "GuardX=1".
    for (; at < lines.size() && (lines[at].empty() || lines[at][0] != '['); ++at)
        if (lines[at].compare(0, name.size() + 1, name + "=") == 0)
            break;
    std::string line = name + "=" + bytes;
    // For [Settings], A=1, [Other], storing B stops at index 2, the header, so B is inserted there
    // and stays inside [Settings]. Storing A stops at index 1 and replaces that line.
    if (at < lines.size() && lines[at][0] != '[')
        lines[at] = line;
    else
        lines.insert(lines.begin() + static_cast<long>(at), line);
    std::string text;
    for (const std::string &kept : lines)
        text += kept + "\n";
    WriteFileBytes(SettingsFile(), text);
}

void Far2lDriver::StoreKind(int kind)
{
    StoreLine("ModuleType", std::to_string(kind));
}

int Far2lDriver::StoredKind() const
{
    StoredValues values = StoredOptions();
    auto kind = values.find("ModuleType");
    // -1 stands for no kind: the value is missing, or its text is not a number.
    return kind == values.end() || kind->second.isText ? -1 : static_cast<int>(kind->second.number);
}

void Far2lDriver::StoreOption(const std::string &name, const StoredValue &value)
{
    StoreLine(name, value.isText ? Utf8(value.text) : std::to_string(value.number));
}

// A decimal number, perhaps with a minus.
static bool IsNumber(const std::string &text)
{
    size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    // Catches both the empty text (0 == 0) and a lone minus (1 == 1), neither of which has a
    // digit.
    if (first == text.size())
        return false;
    for (size_t i = first; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

StoredValues Far2lDriver::StoredOptions() const
{
    // Only these names can become numbers. A prefix or a file name made of digits, such as "123",
    // stays text.
    static const std::vector<std::string> numbers = {"ModuleType", "SourceSuffix", "HeaderSuffix",
                                                     "Guard", "OpenInEditor"};
    StoredValues values;
    bool inSection = false;
    for (const std::string &line : TextLines(ReadFileBytes(SettingsFile()))) {
        if (!line.empty() && line[0] == '[') {
            inSection = line == "[Settings]";
            continue;
        }
        // The first = separates name and value, so a value may itself contain one.
        size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        // A number option with other content, such as ModuleType=abc, is kept as text, so a test
        // can see what was stored rather than a 0 from atoll.
        bool number = std::find(numbers.begin(), numbers.end(), name) != numbers.end() &&
                      IsNumber(value);
        values[name] = number ? NumberValue(atoll(value.c_str())) : TextValue(Utf8Letters(value));
    }
    return values;
}

// Returns whether a prefix was published at all, because a null and an empty one both leave
// *prefix empty.
bool Far2lDriver::PublishedPrefix(std::wstring *prefix)
{
    PluginInfo published = {};
    loaded.GetPluginInfoW(&published);
    *prefix = published.CommandPrefix ? published.CommandPrefix : L"";
    return published.CommandPrefix != nullptr;
}

std::string Far2lDriver::ContentName(const std::string &name) const
{
    return Utf8(NativeLetters(name));
}

bool Far2lDriver::SetPanelFolder(const std::string &path)
{
    host().panelFolder = NativeLetters(path);
    return true;
}

int Far2lDriver::PanelCursorMoves() const
{
    int moves = 0;
    // Adds 1 for a redraw that was given a second parameter; a plain redraw moves no cursor and
    // adds 0.
    for (const PanelCall2l &call : TheFakeHost2l().panelCalls)
        moves += call.command == FCTL_REDRAWPANEL && call.param2Given;
    return moves;
}

std::vector<EditorOpening> Far2lDriver::EditorCalls() const
{
    std::vector<EditorOpening> calls;
    for (const EditorCall2l &call : TheFakeHost2l().editorCalls)
        calls.push_back(EditorOpening{call.fileName, call.titleGiven, call.x1, call.y1, call.x2,
                                      call.y2, call.flags, call.startLine, call.startChar,
                                      call.codePage, call.dialogsAlive});
    return calls;
}

void Far2lDriver::OnEditor(std::function<void()> look)
{
    host().onEditor = look;
}

void Far2lDriver::LeaveNoEditor()
{
    host().noEditor = true;
}

// The root key is ignored, as the driver keeps its settings in its own profile folder.
std::unique_ptr<PluginDriver> MakeFar2lDriver(const std::string &)
{
    return std::make_unique<Far2lDriver>();
}
