/*
 * Draws the command line on the screen's last row and hands an entered line to a plugin.
 * RunCommandLine splits the line at a colon, gathers the plugins that claim the prefix, lets the
 * user choose among several and calls the chosen one's binding; a line without a prefix or a taker
 * ends in a message box.
 */
#include "command_line.h"

#include <wchar.h>

#include <algorithm>
#include <vector>

#include "host_texts.h"
#include "list_menu.h"
#include "message_box.h"
#include "palette.h"
#include "panel_state.h"
#include "services.h"
#include "text_shortening.h"
#include "text_width.h"

namespace {

// A plugin that takes the typed prefix, with the prefix in the plugin's own spelling for the menu.
// The plugin still belongs to the PluginList, which must outlive the claim.
struct Claim {
    Plugin *plugin;
    std::wstring prefix;
};

bool IsLatinLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::vector<Claim> PluginsTaking(PluginList &plugins, const std::wstring &prefix)
{
    std::vector<Claim> claims;
    for (std::unique_ptr<Plugin> &plugin : plugins)
        for (const std::wstring &own : plugin->binding->CommandPrefixes(*plugin))
            if (_wcsicmp(own.c_str(), prefix.c_str()) == 0) {
                claims.push_back(Claim{plugin.get(), own});
                // One match is enough: a second would list the same plugin twice in the menu.
                break;
            }
    return claims;
}

void SayNoPlugin(Ui &ui, const std::wstring &line, bool hasPrefix, const std::wstring &prefix)
{
    MessageBoxRequest request;
    request.title = HostString(HostText::CommandLine);
    if (hasPrefix)
        request.body = {HostString(HostText::NoPluginTakesPrefix, {prefix})};
    else
        request.body = {HostString(HostText::RunsNoPrograms, {line}),
                        HostString(HostText::NotAPluginCommand)};
    request.body.push_back(L"\x01");
    request.buttons = {HostString(HostText::Ok)};
    ShowMessageBox(ui, request);
}

// Several plugins with the same prefix: the user picks one, by its name.
Plugin *ChoosePlugin(Ui &ui, const std::vector<Claim> &claims)
{
    ListMenuRequest request;
    request.title = HostString(HostText::Plugins);
    request.hotkeys = false;
    for (const Claim &claim : claims)
        request.items.push_back(NameOf(*claim.plugin) + L"  (" + claim.prefix + L":)");
    int chosen = RunListMenu(ui, request);
    // The menu's items were added in the order of the claims, so its index serves for both; a
    // negative one means nothing was chosen.
    return chosen >= 0 ? claims[chosen].plugin : nullptr;
}

}  // namespace

int DrawCommandLine(Screen &screen, EditLine &line)
{
    int y = screen.Height() - 1, width = screen.Width();
    screen.Fill(Rect{0, y, width - 1, y}, L' ', palette::CommandLine);
    // The folder gets half the row less one column for the ">": 39 of 80.
    std::wstring prompt = ShortenedToFit(PanelFolder(), std::max(1, width / 2 - 1)) + L">";
    int x = screen.Write(0, y, prompt, palette::CommandLine);
    // The last column stays free for a cursor behind text that fills the room: with width 80 and x
    // 20, room is 59 and the text ends at column 78.
    int room = std::max(1, width - x - 1);
    size_t first = line.FirstShown(room);
    std::wstring shown = line.Text().substr(first);
    shown.resize(FittingStart(shown, room));
    screen.Write(x, y, shown, palette::CommandLine);
    return x + line.CursorColumn(first);
}

bool SplitCommandPrefix(const std::wstring &line, std::wstring *prefix, std::wstring *text)
{
    // The first colon decides: "calc:a:b" gives "calc" and "a:b". The outputs are written only
    // once every test has passed, so on false they keep what they held.
    size_t colon = line.find(L':');
    if (colon == std::wstring::npos || colon == 0)
        return false;
    std::wstring before = line.substr(0, colon);
    if (before.find_first_of(L"\\/") != std::wstring::npos)
        return false;
    if (before.size() == 1 && IsLatinLetter(before[0]))
        return false;
    *prefix = before;
    *text = line.substr(colon + 1);
    return true;
}

void RunCommandLine(Ui &ui, PluginList &plugins, const std::wstring &line,
                    const std::function<void(Plugin &)> &reportPanel)
{
    std::wstring prefix, text;
    bool hasPrefix = SplitCommandPrefix(line, &prefix, &text);
    std::vector<Claim> claims;
    if (hasPrefix)
        claims = PluginsTaking(plugins, prefix);
    if (claims.empty()) {
        SayNoPlugin(ui, line, hasPrefix, prefix);
        return;
    }
    Plugin *plugin = claims.size() == 1 ? claims[0].plugin : ChoosePlugin(ui, claims);
    if (plugin == nullptr)
        return;
    // The lambda refers to this function's locals, so it may be called only until RunCommandLine
    // returns.
    plugin->binding->OpenCommandLine(*plugin, line, text, [&] { reportPanel(*plugin); });
}
