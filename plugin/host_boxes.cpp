// The command's boxes through the 1.x host's Message.
#include "host.h"
#include "../module/host_port.h"
#include "../module/message_boxes.h"
#include "module/messages.h"

static const char HelpTopic[] = "Contents";

int ShowHostMessage(HostBox box, bool leftAlign, const char *const *lines, int count, int buttons)
{
    (void)box;  // a 1.x host tells boxes apart by nothing but their lines
    DWORD flags = FMSG_WARNING | (leftAlign ? DWORD(FMSG_LEFTALIGN) : 0);
    return HostStartupInfo.Message(HostStartupInfo.ModuleNumber, flags, HelpTopic, lines, count,
                                   buttons);
}

void ShowFailure(const CommandFailure &)
{
    // The 1.x box says only that a file could not be made, whatever failed.
    ShowErrorMessage(MsgErrorTitle, MsgCreateFailed);
}
