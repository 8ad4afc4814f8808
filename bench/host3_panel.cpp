// The bench's 3.x host: the active panel, a file panel on the scratch folder
// that lists the module's two files.
#include "host3_services.h"

#include <string.h>

#include "module_files.h"

static std::wstring PanelFolder;
// The index is the item number the plugin asks for; PanelItemCount must equal the number of names,
// as it is the bound for reading them.
static const std::wstring PanelItems[] = {L"..", Wide(BenchSourceName), Wide(BenchHeaderName)};
enum { PanelItemCount = 3 };

void TakeCurrentFolderForPanel()
{
    wchar_t folder[MAX_PATH];
    // The call gives 0 on failure and the size needed when the buffer is too small; both leave
    // PanelFolder empty.
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    PanelFolder.assign(folder, length < MAX_PATH ? length : 0);
}

// The record, and the strings after it in the same buffer.
static intptr_t GivePanelDirectory(intptr_t size, void *buffer)
{
    // Two characters more than the folder: its closing null and the empty string that Param and
    // File share. A folder of 4 characters takes 6, or 12 bytes with Windows' two-byte wchar_t.
    size_t textSize = (PanelFolder.size() + 2) * sizeof(wchar_t);
    intptr_t needed = static_cast<intptr_t>(sizeof(FarPanelDirectory) + textSize);
    // A missing or short buffer is a question about the size, not a misuse, so it is not counted.
    // StructSize is read only after this, once the buffer is known to hold the record.
    if (!buffer || size < needed)
        return needed;
    FarPanelDirectory *directory = static_cast<FarPanelDirectory *>(buffer);
    if (directory->StructSize < sizeof(FarPanelDirectory)) {
        ++ThisRun.refused;
        return 0;
    }
    wchar_t *text = reinterpret_cast<wchar_t *>(directory + 1);
    memcpy(text, PanelFolder.c_str(), (PanelFolder.size() + 1) * sizeof(wchar_t));
    wchar_t *empty = text + PanelFolder.size() + 1;
    *empty = L'\0';
    directory->Name = text;
    directory->Param = empty;
    directory->PluginId = GUID();
    directory->File = empty;
    ++ThisRun.foldersGiven;
    return needed;
}

static intptr_t GivePanelInfo(void *param)
{
    PanelInfo *info = static_cast<PanelInfo *>(param);
    if (!info || info->StructSize < sizeof(PanelInfo)) {
        ++ThisRun.refused;
        return 0;
    }
    // Only these fields are set; the others keep what the caller put there.
    info->Flags = 0;
    info->ItemsNumber = PanelItemCount;
    info->CurrentItem = 0;
    info->TopPanelItem = 0;
    info->PanelType = PTYPE_FILEPANEL;
    return 1;
}

// The item, and its name after it in the same buffer.
static intptr_t GivePanelItem(intptr_t index, void *param)
{
    FarGetPluginPanelItem *request = static_cast<FarGetPluginPanelItem *>(param);
    if (index < 0 || index >= PanelItemCount || !request ||
        request->StructSize < sizeof(FarGetPluginPanelItem)) {
        ++ThisRun.refused;
        return 0;
    }
    const std::wstring &name = PanelItems[index];
    size_t nameSize = (name.size() + 1) * sizeof(wchar_t);
    intptr_t needed = static_cast<intptr_t>(sizeof(PluginPanelItem) + nameSize);
    // The first call usually comes without an Item to learn the size: for \"..\" the record and 3
    // characters. Only a request that fails the checks above counts as refused.
    if (!request->Item || request->Size < static_cast<size_t>(needed))
        return needed;
    // Clears the record alone; the name is then copied right behind it, and FileName points into
    // the caller's buffer.
    memset(request->Item, 0, sizeof(PluginPanelItem));
    wchar_t *text = reinterpret_cast<wchar_t *>(request->Item + 1);
    memcpy(text, name.c_str(), nameSize);
    request->Item->FileName = text;
    return needed;
}

static intptr_t RedrawPanel(void *param)
{
    PanelRedrawInfo *redraw = static_cast<PanelRedrawInfo *>(param);
    if (redraw && redraw->StructSize < sizeof(PanelRedrawInfo)) {
        ++ThisRun.refused;
        return 0;
    }
    // A redraw without a record is allowed and leaves -1, meaning that no cursor position was
    // asked for.
    ThisRun.cursorItem = redraw ? static_cast<intptr_t>(redraw->CurrentItem) : -1;
    return 1;
}

intptr_t WINAPI AnswerPanelControl(HANDLE panel, FILE_CONTROL_COMMANDS command,
                                          intptr_t param1, void *param2)
{
    ++Plugin3ServiceCalls.panelControl;
    if (panel != FAR3_PANEL_ACTIVE) {
        ++ThisRun.refused;
        return 0;
    }
    switch (command) {
    case FCTL_GETPANELDIRECTORY:
        return GivePanelDirectory(param1, param2);
    // Nothing to read again, since the list of items is fixed.
    case FCTL_UPDATEPANEL:
        return 1;
    case FCTL_GETPANELINFO:
        return GivePanelInfo(param2);
    case FCTL_GETPANELITEM:
        return GivePanelItem(param1, param2);
    case FCTL_REDRAWPANEL:
        return RedrawPanel(param2);
    // An unhandled command answers 0 without counting as refused, unlike a wrong panel handle.
    default:
        return 0;
    }
}
