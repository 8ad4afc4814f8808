// The DLL's entry routine, linked as the image's entry point in place of the
// compiler's start-up code: the plugin has nothing to set up or tear down.
#include <windows.h>

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
