#include "host.h"

#include <string.h>

#include "../module/host_port.h"
#include "../module/host_record.h"

PluginStartupInfo HostStartupInfo;
FarStandardFunctions HostStandardFunctions;

static size_t GivenSize(int structSize)
{
    return structSize > 0 ? static_cast<size_t>(structSize) : static_cast<size_t>(-1);
}

void KeepStartupInfo(const PluginStartupInfo *info)
{
    // The host's record is a temporary; a size it does not give counts as
    // the whole record.
    CopyHostRecord(&HostStartupInfo, sizeof(HostStartupInfo), info, GivenSize(info->StructSize));
    memset(&HostStandardFunctions, 0, sizeof(HostStandardFunctions));
    if (HostStartupInfo.FSF)
        CopyHostRecord(&HostStandardFunctions, sizeof(HostStandardFunctions), HostStartupInfo.FSF,
                       GivenSize(HostStartupInfo.FSF->StructSize));
    HostStartupInfo.FSF = &HostStandardFunctions;
}

const wchar_t *GetMessageText(int id)
{
    // far2l answers null when it found no language file: never pass that on.
    const wchar_t *text =
        HostStartupInfo.GetMsg ? HostStartupInfo.GetMsg(HostStartupInfo.ModuleNumber, id) : nullptr;
    return text ? text : L"";
}

bool HostWatchesDialogs()
{
    return true;  // a dialog procedure hears of every change and of the close
}
