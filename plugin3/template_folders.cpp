// Where the 3.x build finds template sets: the user's own below the host's
// profile folder (%FARPROFILE%, which the host sets before it loads a
// plugin), and the shipped ones in templates\ beside the DLL.
#include "host.h"
#include "../module/host_port.h"

static const wchar_t OwnTemplates[] = L"quimbral\\templates";
static const wchar_t ShippedTemplates[] = L"templates";

// folder (its length given), a backslash unless it ends in one, and the
// rest; empty when that does not fit.
static void JoinFolder(wchar_t (&path)[MAX_PATH], int length, const wchar_t *rest)
{
    if (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        path[length++] = L'\\';
    if (length + lstrlenW(rest) >= MAX_PATH) {
        path[0] = L'\0';
        return;
    }
    lstrcpyW(path + length, rest);
}

void GetTemplateFolders(wchar_t (&own)[MAX_PATH], wchar_t (&shipped)[MAX_PATH])
{
    DWORD length = GetEnvironmentVariableW(L"FARPROFILE", own, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        own[0] = L'\0';
    else
        JoinFolder(own, static_cast<int>(length), OwnTemplates);

    shipped[0] = L'\0';
    const wchar_t *module = HostStartupInfo.ModuleName;
    if (!module || lstrlenW(module) >= MAX_PATH)
        return;
    lstrcpyW(shipped, module);
    int folderEnd = 0;
    for (int i = 0; shipped[i]; ++i)
        if (shipped[i] == L'\\' || shipped[i] == L'/')
            folderEnd = i + 1;
    if (folderEnd == 0) {
        shipped[0] = L'\0';  // a bare name says no folder
        return;
    }
    JoinFolder(shipped, folderEnd, ShippedTemplates);
}
