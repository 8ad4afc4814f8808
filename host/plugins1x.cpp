// The 1.x binding: SetStartupInfo, GetPluginInfo, OpenPlugin and ClosePlugin,
// texts in the OEM code page.
#include "plugin_bindings.h"

#include <string.h>

#include "services1x.h"
#include "text_codes.h"

namespace {

typedef void(FAR_API *SetStartupInfoExport)(const PluginStartupInfo *info);
typedef void(FAR_API *GetPluginInfoExport)(PluginInfo *info);
typedef HANDLE(FAR_API *OpenPluginExport)(int openFrom, int item);
typedef void(FAR_API *ClosePluginExport)(HANDLE plugin);

// Calls a 1.x plugin through plain export pointers. FindExports has to succeed before any other
// method is used, because the three required pointers are called without a test.
class LegacyBinding : public PluginBinding {
public:
    bool FindExports(const Plugin &plugin, std::string *reason)
    {
        setStartupInfo_ = ExportOf<SetStartupInfoExport>(plugin.module, "SetStartupInfo");
        getPluginInfo_ = ExportOf<GetPluginInfoExport>(plugin.module, "GetPluginInfo");
        openPlugin_ = ExportOf<OpenPluginExport>(plugin.module, "OpenPlugin");
        closePlugin_ = ExportOf<ClosePluginExport>(plugin.module, "ClosePlugin");  // optional
        // Names the first one missing in this order: a DLL lacking both GetPluginInfo and
        // OpenPlugin is reported for GetPluginInfo. ClosePlugin is left out, as Open copes without
        // it.
        const char *missing = !setStartupInfo_ ? "SetStartupInfo"
                              : !getPluginInfo_ ? "GetPluginInfo"
                              : !openPlugin_    ? "OpenPlugin"
                                                : nullptr;
        if (missing)
            *reason = plugin.path + " does not export " + missing;
        return missing == nullptr;
    }

    void Start(Plugin &plugin, int number) override
    {
        // Kept for as long as the plugin is loaded: it may hold on to it.
        FillStartupInfo(plugin, number, &startupInfo_);
        setStartupInfo_(&startupInfo_);
    }

    std::vector<std::wstring> MenuItems(Plugin &) override
    {
        // The record the host hands to GetPluginInfo: zero but for its size.
        PluginInfo info;
        memset(&info, 0, sizeof(info));
        info.StructSize = sizeof(info);
        getPluginInfo_(&info);
        std::vector<std::wstring> items;
        // A plugin with no menu entries may leave the pointer null, as the zeroed record had it.
        if (!info.PluginMenuStrings)
            return items;
        for (int i = 0; i < info.PluginMenuStringsNumber; ++i) {
            const char *text = info.PluginMenuStrings[i];
            // A null entry becomes an empty text instead of being dropped, so positions still
            // match the plugin's own: of three entries with the second null, the third keeps index
            // 2.
            items.push_back(FromOem(text ? text : ""));
        }
        return items;
    }

    bool Open(Plugin &, size_t item, const std::function<void()> &showPanel) override
    {
        // The plugin gets the entry's index, since 1.x menu entries have no identifiers of their
        // own.
        HANDLE panel = openPlugin_(OPEN_PLUGINSMENU, static_cast<int>(item));
        // In this interface INVALID_HANDLE_VALUE means that no panel was opened, while the 3.x
        // binding takes NULL for that.
        if (panel == INVALID_HANDLE_VALUE)
            return false;
        // The panel is still open while the user is told about it, and is closed afterwards if the
        // plugin exports ClosePlugin.
        showPanel();
        if (closePlugin_)
            closePlugin_(panel);
        return true;
    }

private:
    // These point into the DLL, so they are valid only while its module is loaded.
    SetStartupInfoExport setStartupInfo_ = nullptr;
    GetPluginInfoExport getPluginInfo_ = nullptr;
    OpenPluginExport openPlugin_ = nullptr;
    ClosePluginExport closePlugin_ = nullptr;
    PluginStartupInfo startupInfo_;
};

}  // namespace

std::unique_ptr<PluginBinding> MakeLegacyBinding(Plugin &plugin, std::string *reason)
{
    std::unique_ptr<LegacyBinding> binding(new LegacyBinding());
    // The reason is written only on failure; the unfinished binding is then deleted on return.
    if (!binding->FindExports(plugin, reason))
        return nullptr;
    return binding;
}
