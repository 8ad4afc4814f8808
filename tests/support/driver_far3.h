// The driver of the native 3.x build: this tree's far3/quimbral.dll
// (QUIMBRAL_DLL3), the 3.x fake host with its settings store and panel.
#pragma once

#include "driver_test.h"
#include "fake_host3.h"
#include "plugin_driver.h"

struct LoadedPlugin3 {
    HMODULE dll;
    far3::FARGETGLOBALINFOW GetGlobalInfoW;
    far3::FARSETSTARTUPINFOW SetStartupInfoW;
    far3::FARGETPLUGININFOW GetPluginInfoW;
    far3::FAROPENW OpenW;
    far3::FARCONFIGUREW ConfigureW;
};

// The 3.x DLL the build made, as a Windows path.
std::string Far3DllPath();

class Far3Driver : public PluginDriver {
public:
    explicit Far3Driver(const std::string &rootKey);
    ~Far3Driver() override;

    Binding binding() const override { return Binding::Far3; }
    // Loads the DLL and asks its GetGlobalInfoW, as the host does first.
    bool Load(std::string *reason) override;
    // SetStartupInfoW with a fresh record, then GetPluginInfoW; the panel's
    // folder is the current one unless the test set another.
    void Start() override;
    std::vector<std::string> MenuEntries() override;
    testing::AssertionResult Open() override;
    // OpenW as the host calls it for "prefix:text" on its command line:
    // OPEN_COMMANDLINE, an all-zero GUID, the text after the colon.
    testing::AssertionResult OpenCommandLine(const std::wstring &text) override;
    // ConfigureW with the configuration line's GUID, or with the menu
    // item's for Shift+F9 in the plugins menu.
    testing::AssertionResult Configure(ConfigureFrom from, long long *changed) override;
    // ConfigureW with that GUID (null: the configuration line's); its
    // result in *changed.
    testing::AssertionResult Configure(const GUID *guid, intptr_t *changed);

    void AnswerDialog(const std::string &name, int radioItem) override;
    // The same with a name of any UTF-16 units.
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
    std::string Spelled(const std::wstring &letters) const override;

    std::vector<ShownBox> Boxes() const override;
    std::vector<ShownDialog> Dialogs() const override;
    void ForgetRuns() override;

    void StoreKind(int kind) override;
    int StoredKind() const override;
    void StoreOption(const std::string &name, const StoredValue &value) override;
    StoredValues StoredOptions() const override;
    bool PublishedPrefix(std::wstring *prefix) override;
    // The plugin's own settings in the fake host's store.
    std::map<std::wstring, StoredSetting3> &Settings();

    std::string ContentName(const std::string &name) const override;
    bool SetPanelFolder(const std::string &path) override;
    int PanelCursorMoves() const override;

    std::vector<EditorOpening> EditorCalls() const override;
    void OnEditor(std::function<void()> look) override;
    void LeaveNoEditor() override;

    FakeHost3 &host() { return TheFakeHost3(); }
    const LoadedPlugin3 &plugin() const { return loaded; }
    const far3::GlobalInfo &globalInfo() const { return global; }
    // The plugins-menu item's GUID, from the last GetPluginInfoW.
    const GUID &menuGuid() const { return menuItem; }
    // The configuration line's GUID, from the last GetPluginInfoW.
    const GUID &configGuid() const { return configItem; }

private:
    // What a call left that the host would not take.
    testing::AssertionResult HostTookTheRun(HANDLE result);

    LoadedPlugin3 loaded = {};
    std::wstring moduleName;
    far3::GlobalInfo global = {};
    GUID menuItem = {};
    GUID configItem = {};
    far3::FarStandardFunctions functions = {};
};

// The fixture of the 3.x build's own tests, its driver and fake host at hand.
class Far3Test : public OneBindingTest<Binding::Far3> {
protected:
    Far3Driver &far3() { return static_cast<Far3Driver &>(*driver); }
    FakeHost3 &host() { return far3().host(); }
};
