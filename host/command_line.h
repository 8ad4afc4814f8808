// The host's command line, on the screen's last row as in the file manager:
// the panel's folder as the prompt, then what is typed. A line that starts
// with a prefix a plugin registered goes to that plugin.
#pragma once

#include <functional>
#include <string>

#include "edit_line.h"
#include "plugins.h"
#include "ui.h"

// Gives the column of the line's cursor on the last row.
int DrawCommandLine(Screen &screen, EditLine &line);

// The prefix and the text of "prefix:text", as the host reads a line for
// plugins: the colon is not the first character, no "\" or "/" comes before
// it, and a single Latin letter is a drive, not a prefix. Blanks are kept,
// before the prefix as well. False for a line that names no prefix.
bool SplitCommandPrefix(const std::wstring &line, std::wstring *prefix, std::wstring *text);

// Hands the line to the plugin whose prefix it names (compared ignoring
// case), a menu choosing when several plugins claim it; a box says so when
// none does. reportPanel tells the user of a panel the plugin opened.
void RunCommandLine(Ui &ui, PluginList &plugins, const std::wstring &line,
                    const std::function<void(Plugin &)> &reportPanel);
