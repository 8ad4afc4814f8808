// The empty DLL with the plugin's imports, and nothing else: what the loader
// spends on binding the plugin's system calls, apart from the plugin itself.
// The list follows the plugin's import table (objdump -p quimbral.dll);
// tools/run-bench compares the two before it runs.
#include <windows.h>

extern "C" {
__attribute__((used)) void *PluginImports[] = {
    reinterpret_cast<void *>(&RegCloseKey),
    reinterpret_cast<void *>(&RegCreateKeyExA),
    reinterpret_cast<void *>(&RegOpenKeyExA),
    reinterpret_cast<void *>(&RegQueryValueExA),
    reinterpret_cast<void *>(&RegSetValueExA),
    reinterpret_cast<void *>(&AreFileApisANSI),
    reinterpret_cast<void *>(&CloseHandle),
    reinterpret_cast<void *>(&CreateDirectoryA),
    reinterpret_cast<void *>(&CreateFileA),
    reinterpret_cast<void *>(&DeleteFileA),
    reinterpret_cast<void *>(&FindClose),
    reinterpret_cast<void *>(&FindFirstFileA),
    reinterpret_cast<void *>(&FindNextFileA),
    reinterpret_cast<void *>(&GetFileAttributesA),
    reinterpret_cast<void *>(&GetFullPathNameA),
    reinterpret_cast<void *>(&GetLastError),
    reinterpret_cast<void *>(&GetLocalTime),
    reinterpret_cast<void *>(&GetProcessHeap),
    reinterpret_cast<void *>(&HeapAlloc),
    reinterpret_cast<void *>(&HeapFree),
    reinterpret_cast<void *>(&LCMapStringW),
    reinterpret_cast<void *>(&MultiByteToWideChar),
    reinterpret_cast<void *>(&ReadFile),
    reinterpret_cast<void *>(&SetLastError),
    reinterpret_cast<void *>(&WriteFile),
    reinterpret_cast<void *>(&lstrcpyA),
    reinterpret_cast<void *>(&lstrcpynA),
    reinterpret_cast<void *>(&lstrlenA),
};

BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
}
