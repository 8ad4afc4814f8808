// The active panel of a 3.x host: its folder, where bare and relative names
// land as they do for a 1.x user (the host keeps the process's current folder
// in step with the panel only for 1.x plugins), and its redraw afterwards.
#include "host.h"
#include "../module/host_port.h"

enum { RecordBufferSize = 8192 };

// A buffer for a record the host fills with its strings after it.
union RecordBuffer {
    FarPanelDirectory directory;
    PluginPanelItem item;
    unsigned char bytes[RecordBufferSize];
};

static bool IsZeroGuid(const GUID &guid)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&guid);
    for (size_t i = 0; i < sizeof(GUID); ++i)
        if (bytes[i])
            return false;
    return true;
}

// What a panel whose record does not fit the buffer gives: a plugin's own
// panel names what it likes, a file panel a folder longer than any path the
// build takes. A panel the host cannot describe is not taken for a plugin's.
static PanelFolder OversizedPanelFolder()
{
    PanelInfo info = {};
    info.StructSize = sizeof(PanelInfo);
    bool plugin = HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELINFO, 0, &info) &&
                  (info.Flags & PFLAGS_PLUGIN);
    return plugin ? NoPanelFolder : PanelFolderTooLong;
}

// The active panel's folder in *name, pointing into the buffer.
static PanelFolder ActivePanelFolder(RecordBuffer *buffer, const wchar_t **name)
{
    if (!HostStartupInfo.PanelControl)
        return NoPanelFolder;
    intptr_t needed = HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELDIRECTORY, 0, nullptr);
    if (needed < static_cast<intptr_t>(sizeof(FarPanelDirectory)))
        return NoPanelFolder;
    if (needed > RecordBufferSize)
        return OversizedPanelFolder();
    buffer->directory = {};
    buffer->directory.StructSize = sizeof(FarPanelDirectory);
    needed = HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELDIRECTORY, sizeof(*buffer),
                                          buffer);
    if (!needed)
        return NoPanelFolder;
    // A folder that grew since the first call is not in the buffer.
    if (needed > RecordBufferSize)
        return OversizedPanelFolder();
    const FarPanelDirectory &directory = buffer->directory;
    if (!IsZeroGuid(directory.PluginId) || !directory.Name || !directory.Name[0])
        return NoPanelFolder;
    *name = directory.Name;
    return PanelFolderGiven;
}

PanelFolder GetPanelFolder(wchar_t (&folder)[MAX_PATH])
{
    RecordBuffer buffer;
    const wchar_t *name = nullptr;
    PanelFolder given = ActivePanelFolder(&buffer, &name);
    if (given != PanelFolderGiven)
        return given;
    if (lstrlenW(name) >= MAX_PATH)
        return PanelFolderTooLong;
    lstrcpyW(folder, name);
    return PanelFolderGiven;
}

// The index of the panel item of that name, or -1.
static intptr_t FindPanelItem(const PanelInfo &info, const wchar_t *fileName)
{
    RecordBuffer buffer;
    for (size_t i = 0; i < info.ItemsNumber; ++i) {
        FarGetPluginPanelItem request = {sizeof(FarGetPluginPanelItem), sizeof(buffer), &buffer.item};
        intptr_t needed = HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELITEM, i, &request);
        if (needed <= 0 || needed > RecordBufferSize || !buffer.item.FileName)
            continue;
        if (lstrcmpiW(buffer.item.FileName, fileName) == 0)
            return static_cast<intptr_t>(i);
    }
    return -1;
}

void ShowWrittenFile(const wchar_t *fileName)
{
    if (!HostStartupInfo.PanelControl)
        return;
    HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_UPDATEPANEL, 1, nullptr);
    PanelInfo info = {};
    info.StructSize = sizeof(PanelInfo);
    intptr_t found = -1;
    if (HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELINFO, 0, &info))
        found = FindPanelItem(info, fileName);
    if (found < 0) {
        HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_REDRAWPANEL, 0, nullptr);
        return;
    }
    PanelRedrawInfo redraw = {sizeof(PanelRedrawInfo), static_cast<size_t>(found), info.TopPanelItem};
    HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_REDRAWPANEL, 0, &redraw);
}
