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

    void AnswerDialog(const std::string &name, int radioItem) override;
    // The same with a name of any UTF-32 values.
    void AnswerDialogLetters(const std::wstring &name, int radioItem);
    void CancelDialog() override;
    void AnswerBoxes(const std::vector<int> &answers) override;
    void OnBox(std::function<void()> look) override;

    std::string Text(int id) const override;
    void SetText(int id, const std::string &text) override;
    void MissText(int id) override;
    bool TextsAskedAsThisPlugin() const override;

    std::vector<ShownBox> Boxes() const override;
    std::vector<ShownDialog> Dialogs() const override;
    void ForgetRuns() override;

    void StoreKind(int kind) override;
    int StoredKind() const override;

    std::string ContentName(const std::string &name) const override;
    bool SetPanelFolder(const std::string &path) override;

    FakeHost2l &host() { return TheFakeHost2l(); }
    const LoadedPlugin2l &plugin() const { return loaded; }
    // The test's profile folder (FARSETTINGS) and the settings file in it.
    const std::string &profile() const { return profileFolder; }
    std::string SettingsFile() const;
    // The record GetPluginInfoW filled at the last Start.
    const far2l::PluginInfo &pluginInfo() const { return info; }

private:
    LoadedPlugin2l loaded = {};
    far2l::FarStandardFunctions functions = {};
    far2l::PluginInfo info = {};
    std::string profileFolder;
    std::wstring moduleName;
};
