// A DLL with nothing in it but its entry routine, built like the plugin: the
// yardstick for what loading the plugin costs beyond loading any DLL.
#include <windows.h>

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
