// The new source in far2l's editor: a screen of its own that appears once
// the command has returned, in UTF-8, as the plugin writes its files.
#include "host.h"
#include "../module/host_port.h"

void OpenInEditor(const wchar_t *fileName, int line)
{
    if (!HostStartupInfo.Editor)
        return;
    HostStartupInfo.Editor(fileName, nullptr, 0, 0, -1, -1, EF_NONMODAL | EF_IMMEDIATERETURN, line,
                           1, CP_UTF8);
}
