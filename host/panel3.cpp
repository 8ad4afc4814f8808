// PanelControl: the host's folder answers for the active panel's, and the
// panel's items, cursor, re-read and redraw act on the host's stand-in
// panel (panel_state.h), whose cursor file the top line shows.
#include <string.h>
#include <wchar.h>

#include "panel_state.h"
#include "services3.h"

using namespace far3;

namespace {

// Size in bytes with the terminating zero: with the two-byte wchar_t of Windows, a text of four
// characters takes (4 + 1) * 2 = 10.
size_t Bytes(const std::wstring &text)
{
    return (text.size() + 1) * sizeof(wchar_t);
}

// The record first, then the strings it points to, in the caller's buffer.
intptr_t GetDirectory(intptr_t size, void *buffer)
{
    std::wstring folder = PanelFolder();
    // The two extra characters are the terminators of the empty Param and File. A folder of four
    // characters needs the record plus 10 plus 4 bytes.
    size_t needed = sizeof(FarPanelDirectory) + Bytes(folder) + 2 * sizeof(wchar_t);
    FarPanelDirectory *directory = static_cast<FarPanelDirectory *>(buffer);
    // With no buffer or one too small nothing is written and the needed size is the answer, so a
    // caller can ask first and allocate then. The size is compared before StructSize is read,
    // which keeps that read inside the buffer.
    if (directory == nullptr || size < static_cast<intptr_t>(needed) ||
        directory->StructSize < sizeof(FarPanelDirectory))
        return static_cast<intptr_t>(needed);
    wchar_t *strings = reinterpret_cast<wchar_t *>(directory + 1);
    wmemcpy(strings, folder.c_str(), folder.size() + 1);
    wchar_t *empty = strings + folder.size() + 1;
    // Two empty strings side by side: Param points to the first zero, File to the second.
    empty[0] = empty[1] = L'\0';
    directory->Name = strings;
    directory->Param = empty;
    memset(&directory->PluginId, 0, sizeof(directory->PluginId));
    directory->File = empty + 1;
    return static_cast<intptr_t>(needed);
}

intptr_t GetInfo(void *param2)
{
    PanelInfo *info = static_cast<PanelInfo *>(param2);
    if (info == nullptr || info->StructSize < sizeof(PanelInfo))
        return 0;
    // Clearing wipes StructSize too, so it is set again below; fields not filled here stay zero.
    memset(info, 0, sizeof(*info));
    info->StructSize = sizeof(*info);
    info->ItemsNumber = PanelItems().size();
    info->CurrentItem = PanelCursor();
    info->PanelType = PTYPE_FILEPANEL;
    return 1;
}

intptr_t GetItem(intptr_t index, void *param2)
{
    FarGetPluginPanelItem *request = static_cast<FarGetPluginPanelItem *>(param2);
    const std::vector<std::wstring> &items = PanelItems();
    // An index outside the items gives 0, which differs from the size given for a good index with
    // an unfit buffer.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return 0;
    const std::wstring &name = items[index];
    size_t needed = sizeof(PluginPanelItem) + Bytes(name);
    if (request == nullptr || request->StructSize < sizeof(FarGetPluginPanelItem) ||
        request->Item == nullptr || request->Size < needed)
        return static_cast<intptr_t>(needed);
    PluginPanelItem *item = request->Item;
    memset(item, 0, sizeof(*item));
    // The name lies right behind the record, so FileName is valid for as long as the caller's
    // buffer is.
    wchar_t *text = reinterpret_cast<wchar_t *>(item + 1);
    wmemcpy(text, name.c_str(), name.size() + 1);
    item->FileName = text;
    return static_cast<intptr_t>(needed);
}

intptr_t Redraw(void *param2)
{
    const PanelRedrawInfo *redraw = static_cast<const PanelRedrawInfo *>(param2);
    // Without a record the cursor stays where it is, and the call still succeeds.
    if (redraw == nullptr)
        return 1;
    if (redraw->StructSize < sizeof(PanelRedrawInfo))
        return 0;
    MovePanelCursor(redraw->CurrentItem);
    return 1;
}

}  // namespace

intptr_t WINAPI HostPanelControl(HANDLE panel, FILE_CONTROL_COMMANDS command, intptr_t param1,
                                 void *param2)
{
    if (panel != FAR3_PANEL_ACTIVE)
        return 0;
    switch (command) {
    case FCTL_GETPANELDIRECTORY: return GetDirectory(param1, param2);
    case FCTL_GETPANELINFO: return GetInfo(param2);
    case FCTL_GETPANELITEM: return GetItem(param1, param2);
    case FCTL_UPDATEPANEL: RereadPanel(); return 1;
    case FCTL_REDRAWPANEL: return Redraw(param2);
    default: return 0;
    }
}
