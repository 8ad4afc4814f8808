// The functions far2l looks up in a wide plugin, by their plain C names.
// Nothing of a panel plugin is exported, so far2l never takes it for one.
#include "host.h"
#include "../module/create_module.h"
#include "../module/host_port.h"
#include "../module/messages.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

static const wchar_t *PluginMenuItems[1];

EXPORT int GetMinFarVersionW()
{
    return FarMinimumVersion;
}

EXPORT void SetStartupInfoW(const PluginStartupInfo *info)
{
    KeepStartupInfo(info);
}

EXPORT void GetPluginInfoW(PluginInfo *info)
{
    // far2l zero-fills the record and sets no StructSize of its own.
    info->StructSize = sizeof(PluginInfo);
    PluginMenuItems[0] = GetMessageText(MsgMenuEntry);
    info->PluginMenuStrings = PluginMenuItems;
    info->PluginMenuStringsNumber = 1;
}

EXPORT HANDLE OpenPluginW(int openFrom, INT_PTR item)
{
    (void)openFrom;
    (void)item;
    CreateModule();
    return InvalidHandle();  // no panel: anything else, null too, is taken for one
}
