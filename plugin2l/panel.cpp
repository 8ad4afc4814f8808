// The active panel of far2l: its folder, where bare and relative names land,
// and after writing its refresh with the cursor on the new source.
#include <limits.h>
#include <sys/stat.h>

#include "host.h"
#include "../ports/posix/path_status.h"
#include "../module/host_port.h"
#include "../module/utf8_conversion.h"

enum { ItemBufferSize = 16384 };

// A buffer for a panel item, which far2l writes with its strings after it.
union ItemBuffer {
    PluginPanelItem item;
    unsigned char bytes[ItemBufferSize];
};

static bool ActivePanelInfo(PanelInfo *info)
{
    *info = {};
    return HostStartupInfo.Control &&
           HostStartupInfo.Control(ActivePanel(), FCTL_GETPANELINFO, 0,
                                   reinterpret_cast<LONG_PTR>(info)) != 0;
}

// True for a panel that lists a folder on disk: a plugin's panel may name a
// folder of its own that is not there, a tree or info panel none at all.
static bool IsFolderPanel(const PanelInfo &info)
{
    return info.PanelType == PTYPE_FILEPANEL && info.Plugin == 0;
}

PanelFolder GetPanelFolder(wchar_t (&folder)[MAX_PATH])
{
    PanelInfo info;
    if (!ActivePanelInfo(&info) || !IsFolderPanel(info))
        return NoPanelFolder;
    // The length with its NUL; 0 or 1 is no folder.
    int needed = HostStartupInfo.Control(ActivePanel(), FCTL_GETPANELDIR, 0, 0);
    if (needed <= 1)
        return NoPanelFolder;
    if (needed > MAX_PATH)
        return PanelFolderTooLong;
    folder[0] = L'\0';
    int length = HostStartupInfo.Control(ActivePanel(), FCTL_GETPANELDIR, MAX_PATH,
                                         reinterpret_cast<LONG_PTR>(folder));
    folder[MAX_PATH - 1] = L'\0';
    // A folder that grew since the first call is cut in the buffer.
    if (length > MAX_PATH)
        return PanelFolderTooLong;
    return length > 1 && folder[0] != L'\0' ? PanelFolderGiven : NoPanelFolder;
}

static bool SameName(const wchar_t *a, const wchar_t *b)
{
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// A panel item's path in the system's bytes: the panel's folder with its
// last "/", then the item's name from FolderLength on.
static char ItemPath[PATH_MAX];
static size_t FolderLength;
static PathStatus WrittenFile;

static bool SetItemName(const wchar_t *name)
{
    size_t length;
    return WideToUtf8(name, ItemPath + FolderLength, sizeof(ItemPath) - FolderLength, &length) ==
           Utf8Result::Written;
}

// True when the system finds the file written under that name in the
// panel's folder; WrittenFile then says which file it is. A name with a
// folder of its own lies elsewhere: no item of the panel is that file.
static bool FindWrittenFile(const wchar_t *fileName)
{
    for (const wchar_t *c = fileName; *c; ++c)
        if (*c == L'/')
            return false;
    static wchar_t folder[MAX_PATH];
    size_t length;
    if (GetPanelFolder(folder) != PanelFolderGiven ||
        WideToUtf8(folder, ItemPath, sizeof(ItemPath) - 1, &length) != Utf8Result::Written)
        return false;
    if (length == 0 || ItemPath[length - 1] != '/')
        ItemPath[length++] = '/';
    FolderLength = length;
    return SetItemName(fileName) && ReadPathStatus(ItemPath, &WrittenFile);
}

// True when the item is the written file under another spelling: macOS
// lists names decomposed (Cafe + U+0301 for Café as typed), and a file
// system that ignores case lists Foo.cpp that foo.cpp replaced.
static bool NamesWrittenFile(const wchar_t *name, const wchar_t *)
{
    PathStatus item;
    return SetItemName(name) && ReadPathStatus(ItemPath, &item) && SameFile(item, WrittenFile);
}

// The index of the panel item that matches the file's name, or -1. The size
// of each item is asked first: far2l is not told the buffer's.
static int FindPanelItem(const PanelInfo &info, const wchar_t *fileName,
                         bool (*matches)(const wchar_t *name, const wchar_t *fileName))
{
    static ItemBuffer buffer;
    for (int i = 0; i < info.ItemsNumber; ++i) {
        int needed = HostStartupInfo.Control(ActivePanel(), FCTL_GETPANELITEM, i, 0);
        if (needed < static_cast<int>(sizeof(PluginPanelItem)) || needed > ItemBufferSize)
            continue;
        buffer.item = {};
        if (!HostStartupInfo.Control(ActivePanel(), FCTL_GETPANELITEM, i,
                                     reinterpret_cast<LONG_PTR>(&buffer)))
            continue;
        const wchar_t *name = buffer.item.FindData.lpwszFileName;
        if (name && matches(name, fileName))
            return i;
    }
    return -1;
}

void ShowWrittenFile(const wchar_t *fileName)
{
    PanelInfo info;
    if (!ActivePanelInfo(&info) || !IsFolderPanel(info))
        return;
    HostStartupInfo.Control(ActivePanel(), FCTL_UPDATEPANEL, 1, 0);
    int found = ActivePanelInfo(&info) ? FindPanelItem(info, fileName, SameName) : -1;
    // The name as typed is what the folder lists nearly always; a search by
    // the file itself, a status per item, only when it is not.
    if (found < 0 && info.ItemsNumber > 0 && FindWrittenFile(fileName))
        found = FindPanelItem(info, fileName, NamesWrittenFile);
    if (found < 0) {
        HostStartupInfo.Control(ActivePanel(), FCTL_REDRAWPANEL, 0, 0);
        return;
    }
    PanelRedrawInfo redraw = {found, info.TopPanelItem};
    HostStartupInfo.Control(ActivePanel(), FCTL_REDRAWPANEL, 0, reinterpret_cast<LONG_PTR>(&redraw));
}
