#include "host.h"

#include "guids.h"
#include "../module/host_port.h"
#include "../module/host_record.h"

PluginStartupInfo HostStartupInfo;
FarStandardFunctions HostStandardFunctions;

void KeepStartupInfo(const PluginStartupInfo *info)
{
    CopyHostRecord(&HostStartupInfo, sizeof(HostStartupInfo), info, info->StructSize);
    if (info->FSF)
        CopyHostRecord(&HostStandardFunctions, sizeof(HostStandardFunctions), info->FSF,
                       info->FSF->StructSize);
    HostStartupInfo.FSF = &HostStandardFunctions;
}

const wchar_t *GetMessageText(int id)
{
    const wchar_t *text = HostStartupInfo.GetMsg ? HostStartupInfo.GetMsg(&PluginGuid, id) : nullptr;
    return text ? text : L"";
}

bool HostHomeName(const wchar_t *, wchar_t (&)[MAX_PATH], const wchar_t **)
{
    return false;  // the 3.x host reads "~" as a letter of a name
}

bool HostWatchesDialogs()
{
    return true;  // a dialog procedure hears of every change and of the close
}
