#include "plugins_menu.h"

#include <string.h>

#include "list_menu.h"
#include "message_box.h"
#include "palette.h"
#include "text_shortening.h"

namespace {

const char MenuTitle[] = "Plugin commands";

struct MenuEntry {
    Plugin *plugin;
    int item;  // the index among the plugin's own menu strings
    std::string text;
};

// The record the host hands to GetPluginInfo: zero but for its size.
PluginInfo BlankPluginInfo()
{
    PluginInfo info;
    memset(&info, 0, sizeof(info));
    info.StructSize = sizeof(info);
    return info;
}

std::vector<MenuEntry> CollectEntries(PluginList &plugins)
{
    std::vector<MenuEntry> entries;
    for (std::unique_ptr<Plugin> &plugin : plugins) {
        PluginInfo info = BlankPluginInfo();
        plugin->getPluginInfo(&info);
        if (!info.PluginMenuStrings)
            continue;
        for (int i = 0; i < info.PluginMenuStringsNumber; ++i) {
            const char *text = info.PluginMenuStrings[i];
            entries.push_back(MenuEntry{plugin.get(), i, text ? text : ""});
        }
    }
    return entries;
}

void ReportPanel(Ui &ui, Plugin &plugin)
{
    MessageBoxRequest request;
    request.title = "Plugins";
    request.body = {"The plugin " + plugin.name + " opened a panel,", "which this host cannot show."};
    request.buttons = {"Ok"};
    ShowMessageBox(ui, request);
}

void RunEntry(Ui &ui, const MenuEntry &entry)
{
    HANDLE panel = entry.plugin->openPlugin(OPEN_PLUGINSMENU, entry.item);
    if (panel == INVALID_HANDLE_VALUE)
        return;
    ReportPanel(ui, *entry.plugin);
    if (entry.plugin->closePlugin)
        entry.plugin->closePlugin(panel);
}

// Behind every window: the current folder, where the plugins' files land,
// on the top line, and the panel colour below.
void DrawDesktop(Screen &screen)
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(folder), folder);
    screen.Fill(screen.Whole(), ' ', palette::Desktop);
    screen.Fill(Rect{0, 0, screen.Width() - 1, 0}, ' ', palette::StatusLine);
    std::string name = "PlugHost  ";
    int room = screen.Width() - 2 - static_cast<int>(name.size());
    screen.Write(1, 0, name + ShortenedToFit(folder, room), palette::StatusLine);
}

}  // namespace

void RunPluginsMenu(Ui &ui, PluginList &plugins)
{
    DrawDesktop(ui.screen);
    int selected = 0;
    for (;;) {
        std::vector<MenuEntry> entries = CollectEntries(plugins);
        ListMenuRequest request;
        request.title = MenuTitle;
        for (const MenuEntry &entry : entries)
            request.items.push_back(entry.text);
        request.selected = selected;
        selected = RunListMenu(ui, request);
        if (selected < 0)
            return;
        RunEntry(ui, entries[selected]);
    }
}
