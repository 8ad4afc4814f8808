#include "host.h"

#include <string.h>

#include "../module/host_port.h"

PluginStartupInfo HostStartupInfo;
FarStandardFunctions HostStandardFunctions;

// Copies as much of a record as both sides know and clears the rest: the
// host's record is a temporary, and an older host's may be shorter.
static void CopyRecord(void *to, size_t toSize, const void *from, int fromSize)
{
    size_t size = fromSize > 0 && static_cast<size_t>(fromSize) < toSize
                      ? static_cast<size_t>(fromSize)
                      : toSize;
    memset(to, 0, toSize);
    memcpy(to, from, size);
}

void KeepStartupInfo(const PluginStartupInfo *info)
{
    CopyRecord(&HostStartupInfo, sizeof(HostStartupInfo), info, info->StructSize);
    memset(&HostStandardFunctions, 0, sizeof(HostStandardFunctions));
    if (HostStartupInfo.FSF)
        CopyRecord(&HostStandardFunctions, sizeof(HostStandardFunctions), HostStartupInfo.FSF,
                   HostStartupInfo.FSF->StructSize);
    HostStartupInfo.FSF = &HostStandardFunctions;
}

const wchar_t *GetMessageText(int id)
{
    // far2l answers null when it found no language file: never pass that on.
    const wchar_t *text =
        HostStartupInfo.GetMsg ? HostStartupInfo.GetMsg(HostStartupInfo.ModuleNumber, id) : nullptr;
    return text ? text : L"";
}
