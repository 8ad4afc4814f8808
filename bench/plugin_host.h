// The bench's host: loads the plugin's DLL, hands it a full start-up record
// and answers its dialog at once, as a user who types the bench's module
// name, picks C++ and confirms.
#pragma once

#include "api/far_api.h"

typedef void(FAR_API *SetStartupInfoFunction)(const PluginStartupInfo *info);
typedef void(FAR_API *GetPluginInfoFunction)(PluginInfo *info);
typedef HANDLE(FAR_API *OpenPluginFunction)(int openFrom, int item);

struct LoadedPlugin {
    HMODULE module;
    SetStartupInfoFunction setStartupInfo;
    GetPluginInfoFunction getPluginInfo;
    OpenPluginFunction openPlugin;
};

// The registry path the bench's host gives its plugins.
extern const char BenchRootKey[];

// How often the plugin called each service since the start.
struct ServiceCalls {
    int dialog;
    int message;
    int getMsg;
};
extern ServiceCalls PluginServiceCalls;

// Loads the DLL and finds its exports; false (and nothing loaded) when any
// is missing.
bool LoadPlugin(const char *path, LoadedPlugin *plugin);

// Calls SetStartupInfo and GetPluginInfo as the host does once after loading.
void StartPlugin(const LoadedPlugin &plugin);

// Runs the plugin's command once, from the plugins menu.
void RunPluginCommand(const LoadedPlugin &plugin);
