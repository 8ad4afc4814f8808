// The empty DLL with the 3.x plugin's imports, and nothing else: what the
// loader spends on binding its system calls, apart from the plugin itself.
// The list follows the 3.x DLL's import table (objdump -p), the same on x86
// and x64; tools/run-bench compares the two before it runs.
#include <windows.h>

extern "C" {
__attribute__((used)) void *PluginImports[] = {
    reinterpret_cast<void *>(&CloseHandle),
    reinterpret_cast<void *>(&CreateDirectoryW),
    reinterpret_cast<void *>(&CreateFileW),
    reinterpret_cast<void *>(&DeleteFileW),
    reinterpret_cast<void *>(&FindClose),
    reinterpret_cast<void *>(&FindFirstFileW),
    reinterpret_cast<void *>(&FindNextFileW),
    reinterpret_cast<void *>(&GetEnvironmentVariableW),
    reinterpret_cast<void *>(&GetFileAttributesW),
    reinterpret_cast<void *>(&GetFullPathNameW),
    reinterpret_cast<void *>(&GetLastError),
    reinterpret_cast<void *>(&GetLocalTime),
    reinterpret_cast<void *>(&GetProcessHeap),
    reinterpret_cast<void *>(&HeapAlloc),
    reinterpret_cast<void *>(&HeapFree),
    reinterpret_cast<void *>(&LCMapStringW),
    reinterpret_cast<void *>(&ReadFile),
    reinterpret_cast<void *>(&SetLastError),
    reinterpret_cast<void *>(&WriteFile),
    reinterpret_cast<void *>(&lstrcmpiW),
    reinterpret_cast<void *>(&lstrcpyW),
    reinterpret_cast<void *>(&lstrcpynW),
    reinterpret_cast<void *>(&lstrlenW),
};

BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
}
