// The dialog calls of the 3.x interface: DialogInit copies the items,
// DialogRun runs them in the host's dialog, SendDlgMessage reads the final
// state until DialogFree. The caller's array is never written to.
#include <wchar.h>

#include <algorithm>

#include "dialog.h"
#include "services.h"
#include "services3.h"

using namespace far3;

namespace {

// A dialog between DialogInit and DialogFree: the host's copy of the items,
// and after DialogRun their final state.
struct NativeDialog {
    Plugin *plugin;
    Rect at;
    std::vector<DialogItem> items;
    std::function<void()> showHelp;
    std::vector<DialogControl> controls;  // empty until it has run
    std::vector<std::wstring> texts;      // what DM_GETCONSTTEXTPTR points to
};

DialogItem ItemOf(const FarDialogItem &item)
{
    DialogItem wanted;
    wanted.type = item.Type;
    wanted.x1 = static_cast<int>(item.X1), wanted.y1 = static_cast<int>(item.Y1);
    wanted.x2 = static_cast<int>(item.X2), wanted.y2 = static_cast<int>(item.Y2);
    wanted.focus = (item.Flags & DIF_FOCUS) != 0;
    wanted.defaultButton = (item.Flags & DIF_DEFAULTBUTTON) != 0;
    wanted.selected = item.Type == DI_RADIOBUTTON && item.Selected != 0;
    wanted.startsGroup = (item.Flags & DIF_GROUP) != 0;
    wanted.data = item.Data ? item.Data : L"";
    if (item.Type == DI_EDIT && (item.Flags & DIF_HISTORY) && item.History)
        wanted.history = item.History;
    wanted.useLastHistory = (item.Flags & DIF_USELASTHISTORY) != 0;
    wanted.manualHistory = (item.Flags & DIF_MANUALADDHISTORY) != 0;
    wanted.maxLength = item.MaxLength ? item.MaxLength : static_cast<size_t>(-1);
    return wanted;
}

// The text of an item now: an edit's as typed, another's as given.
std::wstring CurrentText(const NativeDialog &dialog, size_t index)
{
    if (!dialog.controls.empty() && dialog.controls[index].type == ItemEdit)
        return dialog.controls[index].edit.Text();
    return dialog.items[index].data;
}

bool CurrentCheck(const NativeDialog &dialog, size_t index)
{
    return dialog.controls.empty() ? dialog.items[index].selected
                                   : dialog.controls[index].selected;
}

NativeDialog *DialogOf(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? nullptr
                                                               : static_cast<NativeDialog *>(handle);
}

intptr_t GetText(NativeDialog &dialog, size_t index, void *param2)
{
    FarDialogItemData *data = static_cast<FarDialogItemData *>(param2);
    std::wstring text = CurrentText(dialog, index);
    if (data == nullptr)
        return static_cast<intptr_t>(text.size());
    if (data->StructSize < sizeof(FarDialogItemData))
        return 0;
    if (data->PtrData != nullptr) {
        size_t length = std::min(text.size(), data->PtrLength);
        wmemcpy(data->PtrData, text.c_str(), length);
        data->PtrData[length] = L'\0';
    }
    return static_cast<intptr_t>(text.size());
}

}  // namespace

HANDLE WINAPI HostDialogInit(const GUID *pluginId, const GUID *, intptr_t x1, intptr_t y1,
                             intptr_t x2, intptr_t y2, const wchar_t *helpTopic,
                             const FarDialogItem *items, size_t count, intptr_t, FARDIALOGFLAGS,
                             FARWINDOWPROC, void *)
{
    Plugin *plugin = FindNativePlugin(pluginId);
    bool centred = x1 == -1 && y1 == -1;
    if (plugin == nullptr || items == nullptr || count == 0 || (!centred && (x2 < 0 || y2 < 0)) ||
        (centred && (x2 <= 0 || y2 <= 0)))
        return INVALID_HANDLE_VALUE;
    NativeDialog *dialog = new NativeDialog();
    dialog->plugin = plugin;
    for (size_t i = 0; i < count; ++i)
        dialog->items.push_back(ItemOf(items[i]));
    dialog->at = PlaceDialog(Services.ui->screen, static_cast<int>(x1), static_cast<int>(y1),
                             static_cast<int>(x2), static_cast<int>(y2));
    dialog->showHelp = NativeHelp(plugin, helpTopic);
    dialog->texts.resize(count);
    return dialog;
}

intptr_t WINAPI HostDialogRun(HANDLE handle)
{
    NativeDialog *dialog = DialogOf(handle);
    if (dialog == nullptr)
        return -1;
    std::vector<int> unsupported = UnsupportedTypes(dialog->items);
    if (!unsupported.empty())
        ReportUnsupportedItems(*dialog->plugin, unsupported);
    return RunDialog(*Services.ui, dialog->at, dialog->items, dialog->showHelp, &dialog->controls);
}

void WINAPI HostDialogFree(HANDLE handle)
{
    delete DialogOf(handle);
}

intptr_t WINAPI HostSendDlgMessage(HANDLE handle, intptr_t message, intptr_t param1, void *param2)
{
    NativeDialog *dialog = DialogOf(handle);
    if (dialog == nullptr || param1 < 0 || static_cast<size_t>(param1) >= dialog->items.size())
        return 0;
    size_t index = static_cast<size_t>(param1);
    switch (message) {
    case DM_GETCHECK: return CurrentCheck(*dialog, index) ? BSTATE_CHECKED : BSTATE_UNCHECKED;
    case DM_GETCONSTTEXTPTR:
        dialog->texts[index] = CurrentText(*dialog, index);
        return reinterpret_cast<intptr_t>(dialog->texts[index].c_str());
    case DM_GETTEXT: return GetText(*dialog, index, param2);
    default: return 0;
    }
}
