#include "console_interrupts.h"

#include <windows.h>

namespace {

// The terminal may have shown something else since the host last drew on
// it: a window event in the console's input has the screen drawn whole
// again (ConsoleKeys).
void AskForRedraw()
{
    INPUT_RECORD record = {};
    record.EventType = WINDOW_BUFFER_SIZE_EVENT;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
        record.Event.WindowBufferSizeEvent.dwSize = info.dwSize;
    DWORD written = 0;
    WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &written);
}

// Called on a thread of its own. Ctrl+C in a window of this host means
// nothing to it (there is no selection to copy), so the event is swallowed
// and the window waiting for a key goes on waiting, over its screen drawn
// again: tools/run-host sends the interrupt as it resumes a host that was
// stopped (Ctrl+Z, then fg), when the shell has written over the screen.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    AskForRedraw();
    return TRUE;
}

}  // namespace

void KeepRunningOnInterrupts()
{
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}
