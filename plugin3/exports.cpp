// The functions a 3.x host calls, exported by their plain names.
#include "command_line.h"
#include "guids.h"
#include "host.h"
#include "../module/create_module.h"
#include "../module/host_port.h"
#include "module/messages.h"
#include "../module/module_options.h"

#define EXPORT extern "C" __declspec(dllexport)

static const wchar_t *PluginMenuItems[1];
static const wchar_t *PluginConfigItems[1];
// The prefix as last published: the host keeps the pointer.
static wchar_t PublishedPrefix[CommandPrefixSize];

EXPORT void WINAPI GetGlobalInfoW(GlobalInfo *info)
{
    // Asked before any service is known: these are the plugin's name and
    // version as the host lists them, not texts of the language file.
    info->StructSize = sizeof(GlobalInfo);
    info->MinFarVersion = FarInterfaceVersion;
    info->Version = {QUIMBRAL_VERSION_MAJOR, QUIMBRAL_VERSION_MINOR, 0, QUIMBRAL_VERSION_PATCH,
                     VS_RELEASE};
    info->Guid = PluginGuid;
    info->Title = L"quimbral";
    info->Description = L"" QUIMBRAL_DESCRIPTION;
    info->Author = L"The quimbral developers";
}

EXPORT void WINAPI SetStartupInfoW(const PluginStartupInfo *info)
{
    KeepStartupInfo(info);
}

EXPORT void WINAPI GetPluginInfoW(PluginInfo *info)
{
    info->StructSize = sizeof(PluginInfo);
    info->Flags = PF_NONE;
    PluginMenuItems[0] = GetMessageText(MsgMenuEntry);
    info->PluginMenu.Guids = &MenuItemGuid;
    info->PluginMenu.Strings = PluginMenuItems;
    info->PluginMenu.Count = 1;
    // The configuration line is named like the menu entry.
    PluginConfigItems[0] = PluginMenuItems[0];
    info->PluginConfig.Guids = &ConfigItemGuid;
    info->PluginConfig.Strings = PluginConfigItems;
    info->PluginConfig.Count = 1;
    static ModuleOptions options;
    LoadModuleOptions(&options);
    lstrcpyW(PublishedPrefix, options.commandPrefix);
    info->CommandPrefix = PublishedPrefix[0] ? PublishedPrefix : nullptr;
}

EXPORT HANDLE WINAPI OpenW(const OpenInfo *info)
{
    // A command line's Guid is all zero: the way in is told by OpenFrom.
    if (info->OpenFrom == OPEN_COMMANDLINE) {
        wchar_t name[DialogTextSize];
        CommandLineName(reinterpret_cast<const OpenCommandLineInfo *>(info->Data), name);
        CreateModule(name);
    } else {
        CreateModule();
    }
    return nullptr;  // no panel: anything else would be taken for one
}

EXPORT intptr_t WINAPI ConfigureW(const ConfigureInfo *info)
{
    // Reached by the configuration line and by Shift+F9 on the menu item
    // alike: both open the options.
    (void)info;
    return ConfigureModuleOptions() ? 1 : 0;
}
