#include "driver_far2l.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "letters.h"
#include "scratch.h"

using namespace far2l;

std::string Far2lPluginPath()
{
    const char *path = getenv("QUIMBRAL_PLUGIN2L");
    return path ? path : "/nonexistent/quimbral.far-plug-wide";
}

template <typename Function>
static void FindExport(void *module, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(dlsym(module, name));
}

Far2lDriver::Far2lDriver()
{
    ResetFakeHost2l();
    char folder[] = "/tmp/quimbral-profile.XXXXXX";
    if (mkdtemp(folder))
        profileFolder = folder;
    setenv("FARSETTINGS", profileFolder.c_str(), 1);
}

Far2lDriver::~Far2lDriver()
{
    if (loaded.module)
        dlclose(loaded.module);
    unsetenv("FARSETTINGS");
    if (!profileFolder.empty())
        RemoveTree(profileFolder);
}

bool Far2lDriver::Load(std::string *reason)
{
    std::string path = Far2lPluginPath();
    char here[4096];
    if (!getcwd(here, sizeof(here))) {
        *reason = "no current folder";
        return false;
    }
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (chdir(folder.c_str()) != 0) {
        *reason = folder + " cannot be entered";
        return false;
    }
    loaded.module = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
    const char *error = loaded.module ? nullptr : dlerror();
    if (chdir(here) != 0 || !loaded.module) {
        *reason = path + " does not load: " + (error ? error : "the folder is gone");
        return false;
    }
    FindExport(loaded.module, "GetMinFarVersionW", &loaded.GetMinFarVersionW);
    FindExport(loaded.module, "SetStartupInfoW", &loaded.SetStartupInfoW);
    FindExport(loaded.module, "GetPluginInfoW", &loaded.GetPluginInfoW);
    FindExport(loaded.module, "OpenPluginW", &loaded.OpenPluginW);
    if (!loaded.GetMinFarVersionW || !loaded.SetStartupInfoW || !loaded.GetPluginInfoW ||
        !loaded.OpenPluginW) {
        *reason = path + " lacks an export";
        return false;
    }
    loaded.GetMinFarVersionW();
    moduleName = Utf8Letters(path);
    return true;
}

void Far2lDriver::Start()
{
    if (host().panelFolder.empty()) {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)))
            host().panelFolder = Utf8Letters(folder);
    }
    PluginStartupInfo startup = MakeStartupInfo2l(&functions, moduleName.c_str());
    loaded.SetStartupInfoW(&startup);
    info = {};  // far2l zero-fills it and sets no StructSize
    loaded.GetPluginInfoW(&info);
}

std::vector<std::string> Far2lDriver::MenuEntries()
{
    PluginInfo menu = {};
    loaded.GetPluginInfoW(&menu);
    std::vector<std::string> entries;
    for (int i = 0; i < menu.PluginMenuStringsNumber; ++i)
        entries.push_back(menu.PluginMenuStrings[i] ? SpelledLetters(menu.PluginMenuStrings[i])
                                                    : "(null)");
    return entries;
}

testing::AssertionResult Far2lDriver::Open()
{
    HANDLE result = loaded.OpenPluginW(OPEN_PLUGINSMENU, 0);
    FakeHost2l &h = host();
    if (result != InvalidHandle())
        return testing::AssertionFailure() << "OpenPluginW returned " << result;
    for (const RecordedDialog2l &dialog : h.dialogs)
        if (dialog.frees != 1 || dialog.runs > 1)
            return testing::AssertionFailure()
                   << "a dialog run " << dialog.runs << " times, freed " << dialog.frees;
    if (!h.misuses.empty())
        return testing::AssertionFailure() << h.misuses[0];
    return testing::AssertionSuccess();
}

void Far2lDriver::AnswerDialog(const std::string &name, int radioItem)
{
    AnswerDialogLetters(NativeLetters(name), radioItem);
}

void Far2lDriver::AnswerDialogLetters(const std::wstring &name, int radioItem)
{
    host().answerDialog = ConfirmDialog2l(name, radioItem);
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

bool Far2lDriver::TextsAskedAsThisPlugin() const
{
    for (const auto &request : TheFakeHost2l().textRequests)
        if (!request.first)
            return false;
    return true;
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
        box.helpTopic = message.helpTopicGiven ? SpelledLetters(message.helpTopic) : "(null)";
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
        for (size_t i = 0; i < call.items.size(); ++i) {
            const FarDialogItem &from = call.items[i];
            ShownItem item = {from.Type, from.X1, from.Y1, from.X2, from.Y2, from.Focus != 0,
                              from.DefaultButton != 0, from.Flags, from.Selected,
                              call.historyGiven[i] ? SpelledLetters(call.history[i]) : "",
                              SpelledLetters(call.data[i])};
            dialog.items.push_back(item);
        }
        dialogs.push_back(dialog);
    }
    return dialogs;
}

void Far2lDriver::ForgetRuns()
{
    host().messages.clear();
    host().dialogs.clear();
    host().textRequests.clear();
    host().panelCalls.clear();
}

std::string Far2lDriver::SettingsFile() const
{
    return profileFolder + "/.config/plugins/quimbral/config.ini";
}

void Far2lDriver::StoreKind(int kind)
{
    std::string folder = profileFolder;
    for (const char *part : {"/.config", "/plugins", "/quimbral"}) {
        folder += part;
        mkdir(folder.c_str(), 0700);
    }
    WriteFileBytes(SettingsFile(), "[Settings]\nModuleType=" + std::to_string(kind) + "\n");
}

int Far2lDriver::StoredKind() const
{
    std::string text = ReadFileBytes(SettingsFile());
    size_t key = text.find("\nModuleType=");
    if (text.compare(0, 11, "[Settings]\n") != 0 || key == std::string::npos)
        return -1;
    return atoi(text.c_str() + key + 12);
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

std::unique_ptr<PluginDriver> MakeFar2lDriver(const std::string &)
{
    return std::make_unique<Far2lDriver>();
}
