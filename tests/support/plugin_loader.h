// The built quimbral.dll from the plugin folder, loaded by the real loader,
// with its three exports.
#pragma once

#include <string>

#include "api/far_api.h"

typedef void(FAR_API *SetStartupInfoFunction)(const PluginStartupInfo *);
typedef void(FAR_API *GetPluginInfoFunction)(PluginInfo *);
typedef HANDLE(FAR_API *OpenPluginFunction)(int, int);

struct LoadedPlugin {
    HMODULE dll;
    SetStartupInfoFunction SetStartupInfo;
    GetPluginInfoFunction GetPluginInfo;
    OpenPluginFunction OpenPlugin;
};

// The DLL in the plugin folder the build made (QUIMBRAL_DIST), as a Windows path.
std::string DistDllPath();

// Loads the DLL and finds its exports; false, with a reason, when either fails.
bool LoadPlugin(LoadedPlugin *plugin, std::string *reason);
void UnloadPlugin(LoadedPlugin *plugin);
