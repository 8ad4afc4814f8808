/*
 * Gathers the configuration lines of the loaded plugins into one list, sorted without regard to
 * case, and runs a menu on it until the menu answers with a negative index. Each entry carries its
 * plugin and the line's index there, so a pick from the sorted list still reaches the right
 * configuration. The list is built anew on each pass, so it follows whatever a configuration
 * changed.
 */
#include "plugins_config_menu.h"

#include <wchar.h>

#include <algorithm>

#include "host_texts.h"
#include "list_menu.h"
#include "services.h"

namespace {

struct ConfigEntry {
    Plugin *plugin;
    size_t item;  // the index among the plugin's own configuration lines
    std::wstring text;
};

std::vector<ConfigEntry> CollectEntries(PluginList &plugins)
{
    std::vector<ConfigEntry> entries;
    for (std::unique_ptr<Plugin> &plugin : plugins) {
        std::vector<std::wstring> items = plugin->binding->ConfigItems(*plugin);
        for (size_t i = 0; i < items.size(); ++i)
            entries.push_back(ConfigEntry{plugin.get(), i, items[i]});
    }
    // Stable, so lines that differ only in case keep the order of the plugins and of their own
    // lines.
    std::stable_sort(entries.begin(), entries.end(), [](const ConfigEntry &a, const ConfigEntry &b) {
        return _wcsicmp(a.text.c_str(), b.text.c_str()) < 0;
    });
    return entries;
}

}  // namespace

void RunPluginsConfigMenu(Ui &ui, PluginList &plugins)
{
    int selected = 0;
    for (;;) {
        std::vector<ConfigEntry> entries = CollectEntries(plugins);
        ListMenuRequest request;
        request.title = HostString(HostText::PluginsConfiguration);
        for (const ConfigEntry &entry : entries)
            request.items.push_back(entry.text);
        request.selected = selected;
        // The plugin's topic for its options, as the real host looks for it.
        request.keyFirst = [&entries](const Key &key, int at) {
            // Without entries there is no plugin to index, so the key is left to the menu.
            if (key.code != KeyCode::ShiftF1 || entries.empty())
                return ListMenuRequest::KeyAnswer::NotTaken;
            ShowFirstHelpTopic(*entries[at].plugin, {L"Config", L"Configure", L"Contents"});
            return ListMenuRequest::KeyAnswer::Taken;
        };
        int chosen = RunListMenu(ui, request);
        if (chosen < 0)
            return;
        selected = chosen;
        const ConfigEntry &entry = entries[chosen];
        entry.plugin->binding->Configure(*entry.plugin, false, entry.item);
    }
}
