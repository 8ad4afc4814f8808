#include "host.h"

#include "guids.h"
#include "../module/host_port.h"

PluginStartupInfo HostStartupInfo;
FarStandardFunctions HostStandardFunctions;

// Copies as much of a record as both sides know and clears the rest, so that
// an older host's shorter record leaves no slot pointing anywhere.
static void CopyRecord(void *to, size_t toSize, const void *from, size_t fromSize)
{
    size_t size = fromSize < toSize ? fromSize : toSize;
    memset(to, 0, toSize);
    memcpy(to, from, size);
}

void KeepStartupInfo(const PluginStartupInfo *info)
{
    CopyRecord(&HostStartupInfo, sizeof(HostStartupInfo), info, info->StructSize);
    if (info->FSF)
        CopyRecord(&HostStandardFunctions, sizeof(HostStandardFunctions), info->FSF,
                   info->FSF->StructSize);
    HostStartupInfo.FSF = &HostStandardFunctions;
}

const wchar_t *GetMessageText(int id)
{
    const wchar_t *text = HostStartupInfo.GetMsg ? HostStartupInfo.GetMsg(&PluginGuid, id) : nullptr;
    return text ? text : L"";
}
