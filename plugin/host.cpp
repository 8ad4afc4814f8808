/*
 * Holds the host's record and fetches message texts through it.
 */
#include "host.h"

PluginStartupInfo HostStartupInfo;

const char *GetMessageText(int id)
{
    const char *text = HostStartupInfo.GetMsg(HostStartupInfo.ModuleNumber, id);
    return text ? text : "";
}
