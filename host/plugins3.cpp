// The native 3.x binding: GetGlobalInfoW checked as the real host's loader
// does, then SetStartupInfoW, GetPluginInfoW, OpenW and ExitFARW.
#include "plugin_bindings.h"

#include <string.h>
#include <wchar.h>

#include "host_errors.h"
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

class NativeBinding : public PluginBinding {
public:
    bool Load(HMODULE module)
    {
        module_ = module;
        FARGETGLOBALINFOW getGlobalInfo = ExportOf<FARGETGLOBALINFOW>(module, "GetGlobalInfoW");
        setStartupInfo_ = ExportOf<FARSETSTARTUPINFOW>(module, "SetStartupInfoW");
        getPluginInfo_ = ExportOf<FARGETPLUGININFOW>(module, "GetPluginInfoW");
        open_ = ExportOf<FAROPENW>(module, "OpenW");
        exit_ = ExportOf<FAREXITFARW>(module, "ExitFARW");
        memset(&global_, 0, sizeof(global_));
        global_.StructSize = sizeof(global_);
        getGlobalInfo(&global_);
        return global_.StructSize != 0 && IsText(global_.Title) && IsText(global_.Description) &&
               IsText(global_.Author) && !IsZero(global_.Guid) && setStartupInfo_ != nullptr;
    }

    ~NativeBinding() override
    {
        if (started_ && exit_) {
            ExitInfo info = {sizeof(ExitInfo), nullptr};
            exit_(&info);
        }
    }

    void Start(Plugin &plugin, int) override
    {
        if (!AtLeast(HostVersion, global_.MinFarVersion)) {
            ShowHostError(*Services.ui, L"Plugin version",
                          {L"The plugin " + NameOf(plugin) + L" cannot be loaded.",
                           L"Required Far version is " + VersionText(global_.MinFarVersion) +
                               L", current Far version is " + VersionText(HostVersion) + L"."});
            return;
        }
        RegisterNativePlugin(plugin, global_.Guid);
        moduleName_ = FromFileApi(plugin.path);
        FillStartupInfo3(moduleName_.c_str(), &startupInfo_, &functions_);
        setStartupInfo_(&startupInfo_);
        started_ = true;
    }

    std::vector<std::wstring> MenuItems(Plugin &) override
    {
        std::vector<std::wstring> items;
        guids_.clear();
        if (!started_ || !getPluginInfo_)
            return items;
        PluginInfo info;
        memset(&info, 0, sizeof(info));
        info.StructSize = sizeof(info);
        getPluginInfo_(&info);
        const PluginMenuItem &menu = info.PluginMenu;
        if (!menu.Guids || !menu.Strings)
            return items;
        for (size_t i = 0; i < menu.Count; ++i) {
            items.push_back(menu.Strings[i] ? menu.Strings[i] : L"");
            guids_.push_back(menu.Guids[i]);
        }
        return items;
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
        info.Guid = &guids_[item];
        info.Data = 0;
        if (open_(&info) == nullptr)
            return false;
        showPanel();
        return true;
    }

private:
    HMODULE module_ = nullptr;
    FARSETSTARTUPINFOW setStartupInfo_ = nullptr;
    FARGETPLUGININFOW getPluginInfo_ = nullptr;
    FAROPENW open_ = nullptr;
    FAREXITFARW exit_ = nullptr;
    GlobalInfo global_;
    // Kept for as long as the plugin is loaded, though a plugin copies them.
    PluginStartupInfo startupInfo_;
    FarStandardFunctions functions_;
    std::wstring moduleName_;
    std::vector<GUID> guids_;  // of the menu items, as GetPluginInfoW last gave them
    bool started_ = false;
};

}  // namespace

std::unique_ptr<PluginBinding> MakeNativeBinding(Plugin &plugin)
{
    std::unique_ptr<NativeBinding> binding(new NativeBinding());
    if (!binding->Load(plugin.module))
        return nullptr;
    return binding;
}
