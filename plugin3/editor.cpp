// The new source in the 3.x host's editor: a window of its own that is
// current when the command returns, opened after every dialog is gone, since
// a host in a modal state would run the editor modally instead.
#include "host.h"
#include "../module/host_port.h"

void OpenInEditor(const wchar_t *fileName, int line)
{
    if (!HostStartupInfo.Editor)
        return;
    // The files are UTF-8 without a mark: a pure-ASCII one would otherwise
    // open in the ANSI code page, and a letter typed later would not fit it.
    HostStartupInfo.Editor(fileName, nullptr, 0, 0, -1, -1, EF_NONMODAL | EF_IMMEDIATERETURN, line,
                           1, CP_UTF8);
}
