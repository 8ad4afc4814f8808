/*
 * Turns the build folder into a Windows path, loads the DLL from there and resolves its exports
 * into a LoadedPlugin. The function pointers may be called only after LoadPlugin returned true,
 * and UnloadPlugin leaves them dangling.
 */
#include "plugin_loader.h"

#include <stdlib.h>

std::string DistDllPath()
{
    const char *dist = getenv("QUIMBRAL_DIST");
    // Wine's drive Z: is the Unix root: /opt/far gives Z:\opt\far\quimbral.dll.
    std::string path = std::string("Z:") + (dist ? dist : "/nonexistent");
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path + "\\quimbral.dll";
}

template <typename Function>
static Function FindExport(HMODULE dll, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
}

bool LoadPlugin(LoadedPlugin *plugin, std::string *reason)
{
    std::string path = DistDllPath();
    plugin->dll = LoadLibraryA(path.c_str());
    if (!plugin->dll) {
        *reason = path + " does not load, error " + std::to_string(GetLastError());
        return false;
    }
    plugin->SetStartupInfo = FindExport<SetStartupInfoFunction>(plugin->dll, "SetStartupInfo");
    plugin->GetPluginInfo = FindExport<GetPluginInfoFunction>(plugin->dll, "GetPluginInfo");
    plugin->OpenPlugin = FindExport<OpenPluginFunction>(plugin->dll, "OpenPlugin");
    // The module stays loaded on this failure, so UnloadPlugin still has a handle to free.
    if (!plugin->SetStartupInfo || !plugin->GetPluginInfo || !plugin->OpenPlugin) {
        *reason = path + " lacks an export";
        return false;
    }
    return true;
}

void UnloadPlugin(LoadedPlugin *plugin)
{
    if (plugin->dll)
        FreeLibrary(plugin->dll);
    plugin->dll = nullptr;
}
