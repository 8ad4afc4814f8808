// The host's "Plugins configuration" menu: every plugin's configuration
// lines, sorted together. Enter runs the plugin's configuration for the
// line and the menu stays; Shift+F1 shows the plugin's help on it; Esc
// closes the menu.
#pragma once

#include "plugins.h"
#include "ui.h"

void RunPluginsConfigMenu(Ui &ui, PluginList &plugins);
