// The module kind in the 3.x host's settings store: "ModuleType", a number
// under the plugin's own root. Every failure falls back without a word.
#include "guids.h"
#include "host.h"
#include "../module/host_port.h"

static const wchar_t ModuleTypeValue[] = L"ModuleType";

// The plugin's settings, or null; SCTL_FREE closes them and commits.
static HANDLE OpenSettings()
{
    if (!HostStartupInfo.SettingsControl)
        return nullptr;
    FarSettingsCreate create = {sizeof(FarSettingsCreate), PluginGuid, INVALID_HANDLE_VALUE};
    if (!HostStartupInfo.SettingsControl(INVALID_HANDLE_VALUE, SCTL_CREATE, PSL_ROAMING, &create))
        return nullptr;
    return create.Handle;
}

static FarSettingsItem ModuleTypeItem()
{
    FarSettingsItem item = {};
    item.StructSize = sizeof(FarSettingsItem);
    item.Root = FSSF_ROOT;
    item.Name = ModuleTypeValue;
    item.Type = FST_QWORD;
    return item;
}

int LoadModuleType(int defaultValue)
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return defaultValue;
    FarSettingsItem item = ModuleTypeItem();
    int value = defaultValue;
    if (HostStartupInfo.SettingsControl(settings, SCTL_GET, 0, &item))
        // A number no kind has selects neither, whatever its low bits are.
        value = item.Number <= 0x7FFFFFFF ? static_cast<int>(item.Number) : -1;
    HostStartupInfo.SettingsControl(settings, SCTL_FREE, 0, nullptr);
    return value;
}

void SaveModuleType(int moduleType)
{
    HANDLE settings = OpenSettings();
    if (!settings)
        return;
    FarSettingsItem item = ModuleTypeItem();
    item.Number = static_cast<unsigned long long>(moduleType);
    HostStartupInfo.SettingsControl(settings, SCTL_SET, 0, &item);
    HostStartupInfo.SettingsControl(settings, SCTL_FREE, 0, nullptr);
}
