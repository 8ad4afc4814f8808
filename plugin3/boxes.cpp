// The command's boxes through the 3.x host's Message.
#include "guids.h"
#include "host.h"
#include "../module/host_port.h"
#include "../module/message_boxes.h"

static const wchar_t HelpTopic[] = L"Contents";

static int ShowBox(HostBox box, FARMESSAGEFLAGS flags, const wchar_t *const *lines, int count,
                   int buttons, DWORD systemError)
{
    const wchar_t *shown[16];
    if (count > 16 || buttons < 0 || buttons > count || !HostStartupInfo.Message)
        return -1;
    // The 3.x host draws a rule above the buttons itself: a separator line
    // right before them would make it two.
    int used = 0;
    for (int i = 0; i < count; ++i) {
        bool ruleBeforeButtons = i == count - buttons - 1 && lines[i][0] == L'\x01' && !lines[i][1];
        if (!ruleBeforeButtons)
            shown[used++] = lines[i];
    }
    const GUID *id = box == ErrorBox          ? &ErrorBoxGuid
                     : box == ReplaceQuestion ? &ReplaceQuestionGuid
                                              : &FolderQuestionGuid;
    // The host reads the thread's last error as the call begins.
    if (flags & FMSG_ERRORTYPE)
        SetLastError(systemError);
    return static_cast<int>(
        HostStartupInfo.Message(&PluginGuid, id, flags, HelpTopic, shown, used, buttons));
}

int ShowHostMessage(HostBox box, bool leftAlign, const wchar_t *const *lines, int count,
                    int buttons)
{
    FARMESSAGEFLAGS flags = FMSG_WARNING | (leftAlign ? FMSG_LEFTALIGN : 0);
    return ShowBox(box, flags, lines, count, buttons, 0);
}

// The file or name it failed at below the text; the host adds the system's
// text for a code of the system's (FMSG_ERRORTYPE).
void ShowFailure(const CommandFailure &failure)
{
    const wchar_t *lines[MaxFailureLines];
    int count = FailureLines(failure, nullptr, lines);
    FARMESSAGEFLAGS flags =
        FMSG_WARNING | FMSG_LEFTALIGN | (failure.systemError ? FMSG_ERRORTYPE : 0);
    ShowBox(ErrorBox, flags, lines, count, 1, static_cast<DWORD>(failure.systemError));
}
