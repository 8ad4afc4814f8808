// The driver of the far2l build: the plugin folder's quimbral.far-plug-wide
// (QUIMBRAL_PLUGIN2L), loaded natively with dlopen as far2l loads it, the
// recording far2l host, and a profile of the test's own (FARSETTINGS) for
// the plugin's config.ini.
#pragma once

#include "fake_host2l.h"
#include "plugin_driver.h"

struct LoadedPlugin2l {
    void *module;
    int (*GetMinFarVersionW)();
    void (*SetStartupInfoW)(const far2l::PluginStartupInfo *info);
    void (*GetPluginInfoW)(far2l::PluginInfo *info);
    far2l::HANDLE (*OpenPluginW)(int openFrom, far2l::INT_PTR item);
    int (*ConfigureW)(int itemNumber);
};

// The plugin the build made, as a path.
std::string Far2lPluginPath();

class Far2lDriver : public PluginDriver {
public:
    Far2lDriver();
    ~Far2lDriver() override;

    Binding binding() const override { return Binding::Far2l; }
    // dlopen with the plugin's folder as the current one, as far2l does, and
    // GetMinFarVersionW, which far2l asks first.
    bool Load(std::string *reason) override;
    // SetStartupInfoW with a fresh record, then GetPluginInfoW with a
    // zero-filled one; the panel's folder is the current one unless the
    // test set another.
    void Start() override;
    std::vector<std::string> MenuEntries() override;
    testing::AssertionResult Open() override;
    // OpenPluginW(OPEN_COMMANDLINE, the text after "prefix:") as far2l
    // calls it: leading blanks kept, trailing ones dropped already.
    testing::AssertionResult OpenCommandLine(const std::wstring &text) override;
    // ConfigureW with the index of the line: 0 in the configuration menu,
    // and 0 for Shift+F9 on the one menu line.
    testing::AssertionResult Configure(ConfigureFrom from, long long *changed) override;

    void AnswerDialog(const std::string &name, int radioItem) override;
    // The same with a name of any UTF-32 values.
    void AnswerDialogLetters(const std::wstring &name, int radioItem) override;
    void AcceptDialog(int radioItem) override;
    void AnswerDialogAfterRefusal(const std::string &name, int radioItem) override;
    void CancelDialog() override;
    void AnswerBoxes(const std::vector<int> &answers) override;
    void OnBox(std::function<void()> look) override;
    void AnswerOptions(const std::vector<OptionsAnswer> &answers) override;

    std::string Text(int id) const override;
    void SetText(int id, const std::string &text) override;
    void MissText(int id) override;
    bool TextsAskedAsThisPlugin() const override;
    std::wstring PathLetters(const std::wstring &path) const override;
    std::string Spelled(const std::wstring &letters) const override;

    std::vector<ShownBox> Boxes() const override;
    std::vector<ShownDialog> Dialogs() const override;
    void ForgetRuns() override;

    // The kind and the options as lines of config.ini's [Settings], the
    // file's other lines kept.
    void StoreKind(int kind) override;
    int StoredKind() const override;
    void StoreOption(const std::string &name, const StoredValue &value) override;
    StoredValues StoredOptions() const override;
    bool PublishedPrefix(std::wstring *prefix) override;

    std::string ContentName(const std::string &name) const override;
    bool SetPanelFolder(const std::string &path) override;
    int PanelCursorMoves() const override;

    std::vector<EditorOpening> EditorCalls() const override;
    void OnEditor(std::function<void()> look) override;
    void LeaveNoEditor() override;

    FakeHost2l &host() { return TheFakeHost2l(); }
    const LoadedPlugin2l &plugin() const { return loaded; }
    // The test's profile folder (FARSETTINGS) and the settings file in it.
    const std::string &profile() const { return profileFolder; }
    std::string SettingsFile() const;
    // The record GetPluginInfoW filled at the last Start.
    const far2l::PluginInfo &pluginInfo() const { return info; }

private:
    // What a call left that far2l would not take.
    testing::AssertionResult HostTookTheRun();
    // config.ini's value line "name=bytes" set, in [Settings].
    void StoreLine(const std::string &name, const std::string &bytes);

    LoadedPlugin2l loaded = {};
    far2l::FarStandardFunctions functions = {};
    far2l::PluginInfo info = {};
    std::string profileFolder;
    std::wstring moduleName;
};
