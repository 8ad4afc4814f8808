// The command's boxes through far2l's Message, which takes the 1.x flags and
// the separator line "\x01" as FAR 2 does.
#include <string.h>

#include "host.h"
#include "../module/host_port.h"
#include "../module/message_boxes.h"
#include "../module/utf8_conversion.h"

static const wchar_t HelpTopic[] = L"Contents";

int ShowHostMessage(HostBox, bool leftAlign, const wchar_t *const *lines, int count, int buttons)
{
    if (count < 2 || buttons < 0 || buttons > count || !HostStartupInfo.Message)
        return -1;
    DWORD flags = FMSG_WARNING | (leftAlign ? DWORD{FMSG_LEFTALIGN} : DWORD{0});
    return HostStartupInfo.Message(HostStartupInfo.ModuleNumber, flags, HelpTopic, lines, count,
                                   buttons);
}

// The file or name it failed at below the text, and for a code of the
// system's its words, in the locale the host set, on a line of their own.
void ShowFailure(const CommandFailure &failure)
{
    static wchar_t reason[DialogTextSize];
    if (failure.systemError)
        Utf8ToWide(strerror(failure.systemError), reason, DialogTextSize);
    const wchar_t *lines[MaxFailureLines];
    int count = FailureLines(failure, failure.systemError ? reason : nullptr, lines);
    ShowHostMessage(ErrorBox, true, lines, count, 1);
}
