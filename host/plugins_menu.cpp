#include "plugins_menu.h"

#include <algorithm>

#include "command_line.h"
#include "drawing.h"
#include "editor3.h"
#include "host_texts.h"
#include "list_menu.h"
#include "message_box.h"
#include "palette.h"
#include "panel_state.h"
#include "plugins_config_menu.h"
#include "services.h"
#include "text_codes.h"
#include "text_shortening.h"
#include "text_width.h"

namespace {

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
    request.title = HostString(HostText::Plugins);
    request.body = {HostString(HostText::PanelOpened, {NameOf(plugin)}),
                    HostString(HostText::PanelNotShown)};
    request.buttons = {HostString(HostText::Ok)};
    ShowMessageBox(ui, request);
}

// What a key in the plugins menu asked for, besides an entry.
enum class MenuAction { None, Configure, ConfigMenu, CommandTyped, RunCommand };

// The plugins menu stands in for the panels too: a character that is no
// entry's hotkey starts the command line, and while it holds text, the
// editing keys, Enter and Esc are its own. Shift+F9 is the configuration of
// the plugin of the selected entry, Alt+Shift+F9 the configuration menu.
ListMenuRequest::KeyAnswer FirstKey(const Key &key, const std::vector<Label> &labels,
                                    EditLine &command, MenuAction *action)
{
    using Answer = ListMenuRequest::KeyAnswer;
    *action = MenuAction::None;
    if (key.code == KeyCode::ShiftF9 && !labels.empty())
        *action = MenuAction::Configure;
    else if (key.code == KeyCode::AltShiftF9)
        *action = MenuAction::ConfigMenu;
    else if (!command.Text().empty()) {
        switch (key.code) {
        case KeyCode::Enter: *action = MenuAction::RunCommand; break;
        case KeyCode::Esc: command.SetText(L""); *action = MenuAction::CommandTyped; break;
        case KeyCode::Char:
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Home:
        case KeyCode::End:
        case KeyCode::CtrlY:
            command.HandleKey(key);
            *action = MenuAction::CommandTyped;
            break;
        default: break;
        }
    } else if (key.code == KeyCode::Char && LabelOfHotkey(labels, key.ch) < 0) {
        command.HandleKey(key);
        *action = MenuAction::CommandTyped;
    }
    return *action == MenuAction::None ? Answer::NotTaken : Answer::Close;
}

void RunEntry(Ui &ui, const MenuEntry &entry)
{
    Plugin &plugin = *entry.plugin;
    plugin.binding->Open(plugin, entry.item, [&ui, &plugin] { ReportPanel(ui, plugin); });
}

// Behind every window: the current folder, where the plugins' files land,
// on the top line, and the panel colour below. The file under the panel's
// cursor, once a plugin has put it there, ends the top line.
void DrawDesktop(Screen &screen, EditLine &command)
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
    DrawCommandLine(screen, command);
}

bool IsBlank(const std::wstring &text)
{
    return text.find_first_not_of(L' ') == std::wstring::npos;
}

void RunCommand(Ui &ui, PluginList &plugins, EditLine &command)
{
    std::wstring line = command.Text();
    command.SetText(L"");
    DrawDesktop(ui.screen, command);
    if (IsBlank(line))
        return;
    RunCommandLine(ui, plugins, line, [&ui](Plugin &plugin) { ReportPanel(ui, plugin); });
    DrawDesktop(ui.screen, command);
}

}  // namespace

void RunPluginsMenu(Ui &ui, PluginList &plugins)
{
    EditLine command(L"", static_cast<size_t>(-1));
    DrawDesktop(ui.screen, command);
    int selected = 0;
    for (;;) {
        std::vector<MenuEntry> entries = CollectEntries(plugins);
        ListMenuRequest request;
        std::vector<Label> labels;
        request.title = HostString(HostText::PluginCommands);
        for (const MenuEntry &entry : entries) {
            request.items.push_back(entry.text);
            labels.push_back(ParseLabel(entry.text));
        }
        request.selected = selected;
        // Typing goes on where the command line's cursor is.
        if (!command.Text().empty()) {
            request.cursorX = DrawCommandLine(ui.screen, command);
            request.cursorY = ui.screen.Height() - 1;
        }
        MenuAction action = MenuAction::None;
        request.keyFirst = [&](const Key &key, int at) {
            selected = at;
            return FirstKey(key, labels, command, &action);
        };
        int chosen = RunListMenu(ui, request);
        if (chosen == -1)
            return;
        std::wstring cursor = PanelCursorFile();
        if (chosen >= 0) {
            selected = chosen;
            RunEntry(ui, entries[chosen]);
        } else if (action == MenuAction::Configure) {
            Plugin &plugin = *entries[selected].plugin;
            plugin.binding->Configure(plugin, true, entries[selected].item);
            RunPendingEditors(ui);
        } else if (action == MenuAction::ConfigMenu) {
            // As in the real host, the menu comes back over an editor that
            // a configuration opened, and the editor is current once it is
            // closed.
            RunPluginsConfigMenu(ui, plugins);
            RunPendingEditors(ui);
        } else if (action == MenuAction::RunCommand) {
            RunCommand(ui, plugins, command);
        } else {
            DrawDesktop(ui.screen, command);
        }
        if (PanelCursorFile() != cursor)
            DrawDesktop(ui.screen, command);
    }
}
