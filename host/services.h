// The services the host hands every plugin in its startup record: Dialog,
// Message and GetMsg, each finding its plugin by the ModuleNumber.
#pragma once

#include <string>

#include "plugins.h"
#include "ui.h"

// The registry path below HKEY_CURRENT_USER given to plugins as RootKey.
extern const char PluginsRootKey[];

// What the services work with; set once before any plugin is called.
void StartServices(Ui &ui, PluginList &plugins, const std::string &language);

// The full 372-byte record for the plugin with that ModuleNumber: its DLL's
// path, the key, the three services; every other slot is null.
void FillStartupInfo(Plugin &plugin, int moduleNumber);
