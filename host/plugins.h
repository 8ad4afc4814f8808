// The plugins the host has loaded: each DLL with its exports, the startup
// record it was given and the texts of its language file.
#pragma once

#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plugin/far_api.h"

typedef void(FAR_API *SetStartupInfoExport)(const PluginStartupInfo *info);
typedef void(FAR_API *GetPluginInfoExport)(PluginInfo *info);
typedef HANDLE(FAR_API *OpenPluginExport)(int openFrom, int item);
typedef void(FAR_API *ClosePluginExport)(HANDLE plugin);

struct Plugin {
    std::string path;    // the DLL's full path, as the loader has it
    std::string folder;  // where its language and help files are
    std::string name;    // the DLL's file name without ".dll", for messages
    HMODULE module = nullptr;
    SetStartupInfoExport setStartupInfo = nullptr;
    GetPluginInfoExport getPluginInfo = nullptr;
    OpenPluginExport openPlugin = nullptr;
    ClosePluginExport closePlugin = nullptr;  // optional

    // Kept for as long as the plugin is loaded: the plugin may hold on to
    // the record and to every text GetMsg gave it.
    PluginStartupInfo startupInfo;
    std::string languageFile;  // empty when the folder has none
    std::vector<std::string> messages;
    std::set<int> reportedIds;  // missing ids already shown to the user
};

// The plugin's ModuleNumber is its index here.
using PluginList = std::vector<std::unique_ptr<Plugin>>;

// Loads every DLL in the folder and in each of its sub-folders (one per
// plugin, as users install them), with its language file for the language.
// False, with a one-line reason, when there is none, when a DLL does not
// load or lacks an export the host calls.
bool LoadPlugins(const std::string &folder, const std::string &language, PluginList *plugins,
                 std::string *reason);

void UnloadPlugins(PluginList &plugins);
