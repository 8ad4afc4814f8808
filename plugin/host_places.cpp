// Where a 1.x host keeps the plugin's kind and its files: the registry key
// below the host's RootKey, and the process's current folder, which the host
// keeps in step with the active panel. Its interface has no configuration,
// so the options are their defaults, and no editor is ever asked for.
#include "../module/host_port.h"
#include "../module/module_options.h"
#include "../settings/settings_store.h"

static const char ModuleTypeValue[] = "ModuleType";

int LoadModuleType(int defaultValue)
{
    return ReadSettingInt(HKEY_CURRENT_USER, "", ModuleTypeValue, defaultValue);
}

void SaveModuleType(int moduleType)
{
    WriteSettingDword(HKEY_CURRENT_USER, "", ModuleTypeValue, moduleType);
}

PanelFolder GetPanelFolder(char (&folder)[MAX_PATH])
{
    (void)folder;
    return NoPanelFolder;
}

void ShowWrittenFile(const char *fileName)
{
    (void)fileName;  // the host re-reads its panels after a plugin's command
}

void LoadModuleOptions(ModuleOptions *options)
{
    DefaultModuleOptions(options);
    options->dropsTypedSuffix = false;  // Foo.cpp writes Foo.cpp.cpp, as it always did
}

void OpenInEditor(const char *, int)
{
}

bool HostHomeName(const char *, char (&)[MAX_PATH], const char **)
{
    return false;  // a name is a path as typed
}

bool HostWatchesDialogs()
{
    return false;  // the 1.x dialog runs on its own, as it always did
}

void GetTemplateFolders(char (&own)[MAX_PATH], char (&shipped)[MAX_PATH])
{
    own[0] = shipped[0] = '\0';  // no options: the built-in skeleton alone
}
