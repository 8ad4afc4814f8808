// The command's boxes through far2l's Message, which takes the 1.x flags and
// the separator line "\x01" as FAR 2 does.
#include "host.h"
#include "../module/host_port.h"

static const wchar_t HelpTopic[] = L"Contents";

int ShowHostMessage(HostBox, bool leftAlign, const wchar_t *const *lines, int count, int buttons)
{
    if (count < 2 || buttons < 0 || buttons > count || !HostStartupInfo.Message)
        return -1;
    DWORD flags = FMSG_WARNING | (leftAlign ? DWORD{FMSG_LEFTALIGN} : DWORD{0});
    return HostStartupInfo.Message(HostStartupInfo.ModuleNumber, flags, HelpTopic, lines, count,
                                   buttons);
}
