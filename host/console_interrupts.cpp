#include "console_interrupts.h"

#include <windows.h>

namespace {

// Called on a thread of its own. Ctrl+C in a window of this host means
// nothing to it (there is no selection to copy), so the event is only
// swallowed; the window waiting for a key goes on waiting.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

}  // namespace

void KeepRunningOnInterrupts()
{
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}
