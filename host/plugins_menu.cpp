#include "plugins_menu.h"

#include <algorithm>

#include "list_menu.h"
#include "message_box.h"
#include "palette.h"
#include "panel_state.h"
#include "services.h"
#include "text_codes.h"
#include "text_shortening.h"
#include "text_width.h"

namespace {

const wchar_t MenuTitle[] = L"Plugin commands";

struct MenuEntry {
    Plugin *plugin;
    size_t item;  // the index among the plugin's own menu strings
    std::wstring text;
};

std::vector<MenuEntry> CollectEntries(PluginList &plugins)
{
    std::vector<MenuEntry> entries;
    for (std::unique_ptr<Plugin> &plugin : plugins) {
        std::vector<std::wstring> items = plugin->binding->MenuItems(*plugin);
        for (size_t i = 0; i < items.size(); ++i)
            entries.push_back(MenuEntry{plugin.get(), i, items[i]});
    }
    return entries;
}

void ReportPanel(Ui &ui, Plugin &plugin)
{
    MessageBoxRequest request;
    request.title = L"Plugins";
    request.body = {L"The plugin " + NameOf(plugin) + L" opened a panel,",
                    L"which this host cannot show."};
    request.buttons = {L"Ok"};
    ShowMessageBox(ui, request);
}

void RunEntry(Ui &ui, const MenuEntry &entry)
{
    Plugin &plugin = *entry.plugin;
    plugin.binding->Open(plugin, entry.item, [&ui, &plugin] { ReportPanel(ui, plugin); });
}

// Behind every window: the current folder, where the plugins' files land,
// on the top line, and the panel colour below. The file under the panel's
// cursor, once a plugin has put it there, ends the top line.
void DrawDesktop(Screen &screen)
{
    screen.Fill(screen.Whole(), L' ', palette::Desktop);
    screen.Fill(Rect{0, 0, screen.Width() - 1, 0}, L' ', palette::StatusLine);
    std::wstring name = L"PlugHost  ";
    std::wstring cursor = PanelCursorFile();
    int room = screen.Width() - 2 - ColumnsOf(name) - (cursor.empty() ? 0 : ColumnsOf(cursor) + 2);
    screen.Write(1, 0, name + ShortenedToFit(PanelFolder(), room), palette::StatusLine);
    if (!cursor.empty()) {
        int x = std::max(0, screen.Width() - 2 - ColumnsOf(cursor));
        screen.Write(x, 0, L" " + cursor + L" ", palette::StatusLine);
    }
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
        std::wstring cursor = PanelCursorFile();
        RunEntry(ui, entries[selected]);
        if (PanelCursorFile() != cursor)
            DrawDesktop(ui.screen);
    }
}
