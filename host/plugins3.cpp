// The native 3.x binding: GetGlobalInfoW checked as the real host's loader
// does, then SetStartupInfoW, GetPluginInfoW, OpenW, ConfigureW and
// ExitFARW.
#include "plugin_bindings.h"

#include <string.h>
#include <wchar.h>

#include "editor3.h"
#include "host_errors.h"
#include "host_texts.h"
#include "services.h"
#include "services3.h"
#include "text_codes.h"

using namespace far3;

namespace {

bool IsText(const wchar_t *text)
{
    return text != nullptr && *text != L'\0';
}

bool IsZero(const GUID &guid)
{
    static const GUID zero = {};
    return memcmp(&guid, &zero, sizeof(guid)) == 0;
}

// Major, Minor, then Build, then Revision; the stage does not count.
bool AtLeast(const VersionInfo &have, const VersionInfo &need)
{
    // The first differing part decides: 3.0.5000.0 is at least 3.0.4900.9, because Build differs
    // and 5000 is larger, so Revision is not looked at. Equal versions pass.
    const DWORD a[] = {have.Major, have.Minor, have.Build, have.Revision};
    const DWORD b[] = {need.Major, need.Minor, need.Build, need.Revision};
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return a[i] > b[i];
    return true;
}

// As the host prints versions: Major.Minor.Build.Revision.
std::wstring VersionText(const VersionInfo &version)
{
    return std::to_wstring(version.Major) + L"." + std::to_wstring(version.Minor) + L"." +
           std::to_wstring(version.Build) + L"." + std::to_wstring(version.Revision);
}

// Calls a 3.x plugin in a fixed order: Load checks who it is, Start hands over the host's
// functions, and the destructor says goodbye. Menu entries, configuration lines, prefixes and
// flags come from one GetPluginInfoW call and are replaced together, so asking for one refreshes
// them all.
class NativeBinding : public PluginBinding {
public:
    bool Load(HMODULE module)
    {
        module_ = module;
        // Called below without a test: LoadPlugin chooses this binding only after finding the
        // export.
        FARGETGLOBALINFOW getGlobalInfo = ExportOf<FARGETGLOBALINFOW>(module, "GetGlobalInfoW");
        setStartupInfo_ = ExportOf<FARSETSTARTUPINFOW>(module, "SetStartupInfoW");
        getPluginInfo_ = ExportOf<FARGETPLUGININFOW>(module, "GetPluginInfoW");
        open_ = ExportOf<FAROPENW>(module, "OpenW");
        exit_ = ExportOf<FAREXITFARW>(module, "ExitFARW");
        configure_ = ExportOf<FARCONFIGUREW>(module, "ConfigureW");
        // Cleared first, so a field the plugin leaves out reads as null or zero and fails the
        // checks below.
        memset(&global_, 0, sizeof(global_));
        global_.StructSize = sizeof(global_);
        getGlobalInfo(&global_);
        // A plugin can also refuse by setting StructSize to 0. GetPluginInfoW, OpenW, ConfigureW
        // and ExitFARW may be missing; the methods using them test for that.
        return global_.StructSize != 0 && IsText(global_.Title) && IsText(global_.Description) &&
               IsText(global_.Author) && !IsZero(global_.Guid) && setStartupInfo_ != nullptr;
    }

    ~NativeBinding() override
    {
        // ExitFARW is called only for a plugin that got its startup record, not for one refused by
        // Load or for its version. The DLL must still be loaded at this point.
        if (started_ && exit_) {
            ExitInfo info = {sizeof(ExitInfo), nullptr};
            exit_(&info);
        }
    }

    void Start(Plugin &plugin, int) override
    {
        // A plugin that needs a newer host stays in the list but is not started. With started_
        // false, ReadPluginInfo leaves its menu entries, configuration lines and prefixes empty.
        if (!AtLeast(HostVersion, global_.MinFarVersion)) {
            ShowHostError(*Services.ui, HostString(HostText::PluginVersion),
                          {HostString(HostText::CannotBeLoaded, {NameOf(plugin)}),
                           HostString(HostText::VersionsDiffer,
                                      {VersionText(global_.MinFarVersion), VersionText(HostVersion)})});
            return;
        }
        // Done before SetStartupInfoW, from which on the plugin has the host's functions and may
        // call them.
        RegisterNativePlugin(plugin, global_.Guid);
        // A member and not a local, because the startup record is filled from a pointer to its
        // characters.
        moduleName_ = FromFileApi(plugin.path);
        FillStartupInfo3(moduleName_.c_str(), &startupInfo_, &functions_);
        setStartupInfo_(&startupInfo_);
        started_ = true;
    }

    std::vector<std::wstring> MenuItems(Plugin &) override
    {
        ReadPluginInfo();
        return menuTexts_;
    }

    std::vector<std::wstring> ConfigItems(Plugin &) override
    {
        ReadPluginInfo();
        return configTexts_;
    }

    // As the real host: GetPluginInfoW again after a change, so that new
    // texts and a new prefix show.
    bool Configure(Plugin &, bool fromMenu, size_t item) override
    {
        // The item counts within the list it was chosen from, so the same number stands for
        // different GUIDs in the two menus.
        const std::vector<GUID> &guids = fromMenu ? guids_ : configGuids_;
        if (!configure_ || item >= guids.size())
            return false;
        // A copy, so the pointer given to the plugin stays good even if the GUID lists are rebuilt
        // while ConfigureW runs.
        GUID chosen = guids[item];
        ConfigureInfo info = {sizeof(ConfigureInfo), &chosen, nullptr};
        intptr_t changed = configure_(&info);
        if (changed == 0)
            return false;
        ReadPluginInfo();
        return true;
    }

    std::vector<std::wstring> CommandPrefixes(Plugin &) override
    {
        ReadPluginInfo();
        return prefixes_;
    }

    bool OpenCommandLine(Plugin &, const std::wstring &line, const std::wstring &text,
                         const std::function<void()> &showPanel) override
    {
        if (!open_)
            return false;
        static const GUID zero = {};
        // For the line "calc:2+2" the plugin gets "2+2", or the whole line with PF_FULLCMDLINE.
        // The flag is the one from the last ReadPluginInfo, which CommandPrefixes triggers. The
        // local string keeps the text alive during OpenW.
        std::wstring handed = (flags_ & PF_FULLCMDLINE) ? line : text;
        OpenCommandLineInfo commandLine = {sizeof(OpenCommandLineInfo), handed.c_str()};
        OpenInfo info;
        memset(&info, 0, sizeof(info));
        info.StructSize = sizeof(info);
        info.OpenFrom = OPEN_COMMANDLINE;
        // A command line belongs to no menu entry, so the GUID is all zero.
        info.Guid = &zero;
        info.Data = reinterpret_cast<intptr_t>(&commandLine);
        return Opened(open_(&info), showPanel);
    }

    // Any handle but NULL is a panel, as in the real host.
    bool Open(Plugin &, size_t item, const std::function<void()> &showPanel) override
    {
        if (!open_ || item >= guids_.size())
            return false;
        OpenInfo info;
        memset(&info, 0, sizeof(info));
        info.StructSize = sizeof(info);
        info.OpenFrom = OPEN_PLUGINSMENU;
        // The plugin tells its entries apart by GUID, not by position. The index refers to the
        // list as last read by ReadPluginInfo.
        info.Guid = &guids_[item];
        info.Data = 0;
        return Opened(open_(&info), showPanel);
    }

private:
    // The editors the plugin opened as windows of their own come up once
    // OpenW is back, the user in the last one.
    bool Opened(HANDLE panel, const std::function<void()> &showPanel)
    {
        // Comes before the test of the handle, so that editors also come up when the plugin opened
        // no panel.
        RunPendingEditors(*Services.ui);
        if (panel == nullptr)
            return false;
        showPanel();
        return true;
    }

    // Fills texts and GUIDs in step, so one index serves for both. If either array is missing both
    // results are empty, and a null string becomes an empty text to keep the positions.
    static std::vector<std::wstring> Texts(const PluginMenuItem &menu, std::vector<GUID> *guids)
    {
        std::vector<std::wstring> texts;
        guids->clear();
        if (!menu.Guids || !menu.Strings)
            return texts;
        for (size_t i = 0; i < menu.Count; ++i) {
            texts.push_back(menu.Strings[i] ? menu.Strings[i] : L"");
            guids->push_back(menu.Guids[i]);
        }
        return texts;
    }

    // Several prefixes are given as one text, separated by colons.
    static std::vector<std::wstring> Prefixes(const wchar_t *text)
    {
        std::vector<std::wstring> prefixes;
        std::wstring all = text ? text : L"";
        size_t start = 0;
        // For "a::b" the pieces are "a", an empty one that is dropped, and "b". The last piece has
        // no colon after it, so find gives npos, substr takes the rest and the loop ends. An empty
        // text gives no prefixes.
        for (size_t end = 0; end != std::wstring::npos; start = end + 1) {
            end = all.find(L':', start);
            std::wstring prefix = all.substr(start, end == std::wstring::npos ? end : end - start);
            if (!prefix.empty())
                prefixes.push_back(prefix);
        }
        return prefixes;
    }

    // The texts are copied: the plugin may change them before it is asked
    // again.
    void ReadPluginInfo()
    {
        // Cleared before the test below, so a plugin that was not started or lacks GetPluginInfoW
        // shows nothing, not old entries.
        menuTexts_.clear(), guids_.clear(), configTexts_.clear(), configGuids_.clear();
        prefixes_.clear();
        flags_ = 0;
        if (!started_ || !getPluginInfo_)
            return;
        PluginInfo info;
        // The plugin fills in what it has; a menu it leaves untouched has null arrays, which Texts
        // turns into empty lists.
        memset(&info, 0, sizeof(info));
        info.StructSize = sizeof(info);
        getPluginInfo_(&info);
        menuTexts_ = Texts(info.PluginMenu, &guids_);
        configTexts_ = Texts(info.PluginConfig, &configGuids_);
        prefixes_ = Prefixes(info.CommandPrefix);
        flags_ = info.Flags;
    }

    HMODULE module_ = nullptr;
    FARSETSTARTUPINFOW setStartupInfo_ = nullptr;
    FARGETPLUGININFOW getPluginInfo_ = nullptr;
    FAROPENW open_ = nullptr;
    FAREXITFARW exit_ = nullptr;
    FARCONFIGUREW configure_ = nullptr;
    GlobalInfo global_;
    // Kept for as long as the plugin is loaded, though a plugin copies them.
    PluginStartupInfo startupInfo_;
    FarStandardFunctions functions_;
    std::wstring moduleName_;
    // As GetPluginInfoW last gave them.
    std::vector<std::wstring> menuTexts_, configTexts_, prefixes_;
    std::vector<GUID> guids_, configGuids_;
    PLUGIN_FLAGS flags_ = 0;
    // Set once SetStartupInfoW has returned; it decides whether GetPluginInfoW and ExitFARW may be
    // called.
    bool started_ = false;
};

}  // namespace

std::unique_ptr<PluginBinding> MakeNativeBinding(Plugin &plugin)
{
    std::unique_ptr<NativeBinding> binding(new NativeBinding());
    // On failure the binding is deleted without calling ExitFARW, since it was not started, and
    // the caller frees the module.
    if (!binding->Load(plugin.module))
        return nullptr;
    return binding;
}
