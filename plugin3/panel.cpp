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

// The active panel's folder on disk, or null for a plugin's own panel.
static const wchar_t *ActivePanelFolder(RecordBuffer *buffer)
{
    if (!HostStartupInfo.PanelControl)
        return nullptr;
    intptr_t needed = HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELDIRECTORY, 0, nullptr);
    if (needed < static_cast<intptr_t>(sizeof(FarPanelDirectory)) || needed > RecordBufferSize)
        return nullptr;
    buffer->directory = {};
    buffer->directory.StructSize = sizeof(FarPanelDirectory);
    if (!HostStartupInfo.PanelControl(PANEL_ACTIVE, FCTL_GETPANELDIRECTORY, sizeof(*buffer),
                                      buffer))
        return nullptr;
    const FarPanelDirectory &directory = buffer->directory;
    if (!IsZeroGuid(directory.PluginId) || !directory.Name || !directory.Name[0])
        return nullptr;
    return directory.Name;
}

bool GetPanelFolder(wchar_t (&folder)[MAX_PATH])
{
    RecordBuffer buffer;
    const wchar_t *name = ActivePanelFolder(&buffer);
    if (!name || lstrlenW(name) >= MAX_PATH)
        return false;
    lstrcpyW(folder, name);
    return true;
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
