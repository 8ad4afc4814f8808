// A plugin that reports what the host hands it, for the tests of the host's
// side of the interface. Every call appends a line to probe.log in the
// current folder. Two copies in two folders are two plugins: each names its
// menu entries after its folder and says which text GetMsg gave it. With
// PROBE_DIALOG=checks its first entry shows a dialog of two check boxes and
// reports what the host wrote back; PROBE_DIALOG=combo adds a combo box.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "api/far_api.h"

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

FarDialogItem Item(int type, int x1, int y1, int x2, int y2, int selected, const char *text)
{
    FarDialogItem item;
    memset(&item, 0, sizeof(item));
    item.Type = type;
    item.X1 = x1, item.Y1 = y1, item.X2 = x2, item.Y2 = y2;
    item.Selected = selected;
    strncpy(item.Data, text, sizeof(item.Data) - 1);
    return item;
}

void RunChecks(bool combo)
{
    FarDialogItem items[] = {
        Item(DI_DOUBLEBOX, 0, 0, 39, 5, 0, "Checks"),
        Item(DI_CHECKBOX, 2, 1, 0, 1, 0, "&First"),
        Item(DI_CHECKBOX, 2, 2, 0, 2, 1, "&Second"),
        Item(10, 2, 3, 20, 3, 0, "combo"),
    };
    items[1].Focus = 1;
    int result = Startup.Dialog(Startup.ModuleNumber, -1, -1, 40, 6, nullptr, items, combo ? 4 : 3);
    Log("dialog result=%d checks=%d,%d", result, items[1].Selected, items[2].Selected);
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
    const char *dialog = getenv("PROBE_DIALOG");
    if (item == 0 && dialog)
        RunChecks(strcmp(dialog, "combo") == 0);
    return item == 1 ? PanelHandle : INVALID_HANDLE_VALUE;
}

extern "C" __declspec(dllexport) void FAR_API ClosePlugin(HANDLE plugin)
{
    Log("close number=%d handle=%s", Startup.ModuleNumber,
        plugin == PanelHandle ? "panel" : "other");
}
