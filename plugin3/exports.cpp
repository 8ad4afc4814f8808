// The four functions a 3.x host calls, exported by their plain names.
#include "guids.h"
#include "host.h"
#include "../module/create_module.h"
#include "../module/host_port.h"
#include "../module/messages.h"

#define EXPORT extern "C" __declspec(dllexport)

static const wchar_t *PluginMenuItems[1];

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
}

EXPORT HANDLE WINAPI OpenW(const OpenInfo *info)
{
    (void)info;
    CreateModule();
    return nullptr;  // no panel: anything else would be taken for one
}
