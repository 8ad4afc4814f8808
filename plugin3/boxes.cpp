// The command's boxes through the 3.x host's Message.
#include "guids.h"
#include "host.h"
#include "../module/host_port.h"

static const wchar_t HelpTopic[] = L"Contents";

int ShowHostMessage(HostBox box, bool leftAlign, const wchar_t *const *lines, int count,
                    int buttons)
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
    FARMESSAGEFLAGS flags = FMSG_WARNING | (leftAlign ? FMSG_LEFTALIGN : 0);
    const GUID *id = box == ErrorBox ? &ErrorBoxGuid : &ReplaceQuestionGuid;
    return static_cast<int>(
        HostStartupInfo.Message(&PluginGuid, id, flags, HelpTopic, shown, used, buttons));
}
