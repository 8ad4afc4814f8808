// The three functions the host calls, published undecorated by quimbral.def.

#include "host.h"
#include "../module/create_module.h"
#include "../settings/settings_store.h"

static const char *PluginMenuItems[1];

extern "C" void FAR_API SetStartupInfo(const PluginStartupInfo *info)
{
    // The whole record is copied, whatever its StructSize claims, and the key
    // path is built at once: the host may reuse its record afterwards.
    memcpy(&HostStartupInfo, info, sizeof(HostStartupInfo));
    SetSettingsRootKey(info->RootKey);
}

extern "C" void FAR_API GetPluginInfo(PluginInfo *info)
{
    info->StructSize = sizeof(PluginInfo);
    PluginMenuItems[0] = GetMessageText(MsgMenuEntry);
    info->PluginMenuStrings = PluginMenuItems;
    info->PluginMenuStringsNumber = 1;
}

extern "C" HANDLE FAR_API OpenPlugin(int openFrom, int item)
{
    (void)openFrom;
    (void)item;
    CreateModule();
    return INVALID_HANDLE_VALUE;
}
