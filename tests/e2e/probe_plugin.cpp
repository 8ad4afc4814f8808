// A plugin that reports what the host hands it, for the tests of the host's
// side of the interface. Every call appends a line to probe.log in the
// current folder. Two copies in two folders are two plugins: each names its
// menu entries after its folder and says which text GetMsg gave it.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "plugin/far_api.h"

namespace {

PluginStartupInfo Startup;
char MenuTexts[2][MAX_PATH];
const char *MenuItems[2] = {MenuTexts[0], MenuTexts[1]};

// What OpenPlugin returns for the second entry: a panel, which the host
// cannot show.
HANDLE const PanelHandle = reinterpret_cast<HANDLE>(0x1234);

void Log(const char *format, ...) __attribute__((format(printf, 1, 2)));

void Log(const char *format, ...)
{
    FILE *log = fopen("probe.log", "ab");
    if (!log)
        return;
    va_list arguments;
    va_start(arguments, format);
    vfprintf(log, format, arguments);
    va_end(arguments);
    fputc('\n', log);
    fclose(log);
}

bool AllZero(const void *bytes, size_t size)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i < size; ++i)
        if (p[i])
            return false;
    return true;
}

// The name of the folder the DLL is in.
const char *FolderName(const char *modulePath, char *buffer, size_t size)
{
    const char *end = strrchr(modulePath, '\\');
    const char *start = end;
    while (start && start > modulePath && start[-1] != '\\')
        --start;
    size_t length = end && start ? static_cast<size_t>(end - start) : 0;
    if (length >= size)
        length = size - 1;
    memcpy(buffer, start ? start : "", length);
    buffer[length] = '\0';
    return buffer;
}

}  // namespace

extern "C" __declspec(dllexport) void FAR_API SetStartupInfo(const PluginStartupInfo *info)
{
    memcpy(&Startup, info, sizeof(Startup));
    bool services = info->Dialog && info->Message && info->GetMsg;
    bool othersNull = info->Menu == nullptr && AllZero(info->Other, sizeof(info->Other));
    Log("start number=%d size=%d root=%s services=%s others=%s module=%s", info->ModuleNumber,
        info->StructSize, info->RootKey ? info->RootKey : "(null)", services ? "set" : "missing",
        othersNull ? "null" : "set", info->ModuleName);
}

extern "C" __declspec(dllexport) void FAR_API GetPluginInfo(PluginInfo *info)
{
    bool blank = AllZero(reinterpret_cast<const char *>(info) + sizeof(info->StructSize),
                         sizeof(*info) - sizeof(info->StructSize));
    Log("info number=%d size=%d rest=%s", Startup.ModuleNumber, info->StructSize,
        blank ? "zero" : "set");
    char folder[MAX_PATH];
    FolderName(Startup.ModuleName, folder, sizeof(folder));
    snprintf(MenuTexts[0], sizeof(MenuTexts[0]), "%s first", folder);
    snprintf(MenuTexts[1], sizeof(MenuTexts[1]), "%s second", folder);
    info->PluginMenuStrings = MenuItems;
    info->PluginMenuStringsNumber = 2;
}

extern "C" __declspec(dllexport) HANDLE FAR_API OpenPlugin(int openFrom, int item)
{
    Log("open number=%d from=%d item=%d text=%s", Startup.ModuleNumber, openFrom, item,
        Startup.GetMsg(Startup.ModuleNumber, 0));
    return item == 1 ? PanelHandle : INVALID_HANDLE_VALUE;
}

extern "C" __declspec(dllexport) void FAR_API ClosePlugin(HANDLE plugin)
{
    Log("close number=%d handle=%s", Startup.ModuleNumber,
        plugin == PanelHandle ? "panel" : "other");
}
