// The host's main screen: the desktop with the plugins menu on it, every
// loaded plugin's menu entries in one list.
#pragma once

#include "plugins.h"
#include "ui.h"

// Calls GetPluginInfo each time the menu is built and OpenPlugin(1, item)
// for the entry picked; back in the menu after each command. Esc ends.
void RunPluginsMenu(Ui &ui, PluginList &plugins);
