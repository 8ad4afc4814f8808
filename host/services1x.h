// The services of the 1.x interface: Dialog, Message and GetMsg, each
// finding its plugin by the ModuleNumber, texts in the OEM code page.
#pragma once

#include "api/far_api.h"
#include "plugins.h"

// The registry path below HKEY_CURRENT_USER given to plugins as RootKey.
extern const char PluginsRootKey[];

// The full 372-byte record for the plugin with that ModuleNumber: its DLL's
// path, the key, the three services; every other slot is null.
void FillStartupInfo(const Plugin &plugin, int moduleNumber, PluginStartupInfo *info);
