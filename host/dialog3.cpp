// The dialog calls of the 3.x interface: DialogInit copies the items,
// copies the combo boxes' lists too, DialogRun runs the items in the host's
// dialog, SendDlgMessage reads (and sets) their state until DialogFree. The
// caller's array and lists are never written to.
#include <wchar.h>

#include <algorithm>

#include "dialog.h"
#include "dialog_choices.h"
#include "services.h"
#include "services3.h"

using namespace far3;

namespace {

// A dialog between DialogInit and DialogFree: the host's copy of the items,
// and after DialogRun their final state.
struct NativeDialog {
    // Found by the plugin's GUID and not owned: freeing the dialog leaves the plugin alone.
    Plugin *plugin;
    Rect at;
    // Filled by HostDialogInit and not resized afterwards; an item's index here is its ID in
    // messages and its index in controls and texts.
    std::vector<DialogItem> items;
    std::function<void()> showHelp;
    std::vector<DialogControl> controls;  // empty until it has run
    // One slot per item, sized once by HostDialogInit, so asking for one item's text leaves the
    // pointer handed out for another valid. Growing the vector later could move the strings and
    // break those pointers.
    std::vector<std::wstring> texts;      // what DM_GETCONSTTEXTPTR points to
    FARWINDOWPROC procedure = nullptr;
    // The caller's own value: passed to the procedure with DN_INITDIALOG and given back by
    // DM_GETDLGDATA.
    void *param = nullptr;
    DialogHooks hooks;  // while it runs with a procedure
};

// The list as it is now, and its choice: the first item LIF_SELECTED marks.
void ReadList(const FarList *list, DialogItem *wanted)
{
    // The choice is reset first, so a null list or a null item array leaves an empty list at
    // position 0 with nothing chosen, and the item's Data then supplies the text.
    wanted->list.clear();
    wanted->listSelected = 0;
    wanted->listChosen = false;
    if (list == nullptr || list->Items == nullptr)
        return;
    for (size_t i = 0; i < list->ItemsNumber; ++i) {
        const FarListItem &item = list->Items[i];
        // Later marks are ignored: with items 1 and 2 both marked, listSelected stays 1.
        if ((item.Flags & LIF_SELECTED) && !wanted->listChosen) {
            wanted->listSelected = static_cast<int>(i);
            wanted->listChosen = true;
        }
        wanted->list.push_back(item.Text ? item.Text : L"");
    }
}

// Builds the host's item from the caller's, copying the strings so that the caller's array may go
// away after DialogInit. Fields that belong to one type are guarded by a type test, so a value
// left in them for another type has no effect.
DialogItem ItemOf(const FarDialogItem &item)
{
    DialogItem wanted;
    // The number passes through unchanged, so the Item constants have to equal the DI_ ones: the
    // other functions here compare this field with ItemEdit and the like, and HookProcedure casts
    // it back.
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
    // A MaxLength of 0 means no limit, expressed as the largest size_t.
    wanted.maxLength = item.MaxLength ? item.MaxLength : static_cast<size_t>(-1);
    wanted.check = item.Type == DI_CHECKBOX ? item.Selected : 0;
    wanted.threeState = (item.Flags & DIF_3STATE) != 0;
    wanted.centerGroup = (item.Flags & DIF_CENTERGROUP) != 0;
    wanted.separator = item.Type == DI_TEXT && (item.Flags & DIF_SEPARATOR);
    wanted.disabled = (item.Flags & DIF_DISABLE) != 0;
    wanted.dropDownList = item.Type == DI_COMBOBOX && (item.Flags & DIF_DROPDOWNLIST);
    wanted.listHotkeys = (item.Flags & DIF_LISTNOAMPERSAND) != 0;
    if (item.Type == DI_COMBOBOX)
        ReadList(static_cast<const FarList *>(item.ListItems), &wanted);
    return wanted;
}

// Tells which copy of the state counts: items before the run, controls from then on.
// HostDialogInit refuses an empty dialog, so an empty controls vector can't be the result of a
// run.
bool HasRun(const NativeDialog &dialog)
{
    return !dialog.controls.empty();
}

// The text of an item now: an edit's as typed, a combo box's as chosen or
// typed, another's as given.
std::wstring CurrentText(const NativeDialog &dialog, size_t index)
{
    int type = dialog.items[index].type;
    if (HasRun(dialog) && (type == ItemEdit || type == ItemComboBox))
        return dialog.controls[index].edit.Text();
    const DialogItem &item = dialog.items[index];
    // listChosen is set together with an index inside the list, by ReadList or SetListPosition, so
    // the lookup needs no range check.
    if (type == ItemComboBox && item.listChosen)
        return item.list[item.listSelected];
    return item.data;
}

// A check box gives its stored value, which may be the third state; another item gives its radio
// selection, which is false for types other than a radio button and so reads as unchecked.
intptr_t CurrentCheck(const NativeDialog &dialog, size_t index)
{
    const DialogItem &item = dialog.items[index];
    if (item.type == ItemCheckBox)
        return HasRun(dialog) ? dialog.controls[index].check : item.check;
    bool selected = HasRun(dialog) ? dialog.controls[index].selected : item.selected;
    return selected ? BSTATE_CHECKED : BSTATE_UNCHECKED;
}

// The previous state; BSTATE_TOGGLE turns it over.
intptr_t SetCheck(NativeDialog &dialog, size_t index, intptr_t state)
{
    intptr_t previous = CurrentCheck(dialog, index);
    DialogItem &item = dialog.items[index];
    // Items other than check boxes keep their state, radio buttons included; the caller just gets
    // the current value.
    if (item.type != ItemCheckBox)
        return previous;
    // Toggling knows two states: a box in the third state becomes unchecked, whether or not it has
    // DIF_3STATE, unlike ToggleCheck, which goes from checked to the third state.
    if (state == BSTATE_TOGGLE)
        state = previous == BSTATE_UNCHECKED ? BSTATE_CHECKED : BSTATE_UNCHECKED;
    if (HasRun(dialog))
        dialog.controls[index].check = state;
    else
        item.check = state;
    return previous;
}

// Unlike GetListPosition, this does not test the type; an item without a list gives 0.
intptr_t ListPosition(const NativeDialog &dialog, size_t index)
{
    return HasRun(dialog) ? dialog.controls[index].listPos : dialog.items[index].listSelected;
}

// The choice, and the record filled when its size is set.
intptr_t GetListPosition(NativeDialog &dialog, size_t index, void *param2)
{
    if (dialog.items[index].type != ItemComboBox)
        return -1;
    intptr_t position = ListPosition(dialog, index);
    FarListPos *record = static_cast<FarListPos *>(param2);
    // A missing record or one with too small a StructSize is left untouched, but the position is
    // still returned.
    if (record && record->StructSize >= sizeof(FarListPos)) {
        record->SelectPos = position;
        record->TopPos = 0;
    }
    return position;
}

// Returns the position in force afterwards, so a caller can tell a refusal by comparing. With
// three list items, SelectPos 2 is taken and returned, while 3 or -1 leaves the choice as it was
// and returns the old position.
intptr_t SetListPosition(NativeDialog &dialog, size_t index, void *param2)
{
    const FarListPos *record = static_cast<const FarListPos *>(param2);
    DialogItem &item = dialog.items[index];
    if (item.type != ItemComboBox || record == nullptr || record->StructSize < sizeof(FarListPos) ||
        record->SelectPos < 0 || record->SelectPos >= static_cast<intptr_t>(item.list.size()))
        return ListPosition(dialog, index);
    int position = static_cast<int>(record->SelectPos);
    if (HasRun(dialog)) {
        ChooseListItem(dialog.controls[index], position);
    } else {
        item.listSelected = position;
        // Without this mark CurrentText and StartChoice would go on using the item's Data instead
        // of the chosen list item.
        item.listChosen = true;
    }
    return position;
}

// An item's text set by the plugin: a text's or a box's label, an edit's
// text (which the procedure hears of, as of a key).
intptr_t SetText(NativeDialog &dialog, size_t index, const wchar_t *text)
{
    std::wstring value = text ? text : L"";
    // Before the run there is no control yet: the text goes into the item, from which MakeControl
    // will build one, and no notification is sent.
    if (!HasRun(dialog)) {
        dialog.items[index].data = value;
        return static_cast<intptr_t>(value.size());
    }
    DialogControl &control = dialog.controls[index];
    if (control.type == ItemEdit) {
        control.edit.SetText(value);
        // The procedure runs inside this call, so a DM_SETTEXTPTR to an edit sent from its
        // DN_EDITCHANGE handler nests another DN_EDITCHANGE.
        if (dialog.hooks.textChanged)
            dialog.hooks.textChanged(static_cast<int>(index));
    } else {
        control.label = ParseLabel(value);
    }
    return static_cast<intptr_t>(value.size());
}

// Records the wish and returns 1; the focus itself moves once the running hook has returned.
// Before the run, or for an item that can't take the focus, it returns 0 and records nothing.
intptr_t SetFocus(NativeDialog &dialog, size_t index)
{
    if (!HasRun(dialog) || !Focusable(dialog.controls[index]))
        return 0;
    dialog.hooks.requestedFocus = static_cast<int>(index);
    return 1;
}

// The notifications of a dialog with a procedure, as the 3.x host sends
// them: the procedure's answer decides each.
void HookProcedure(HANDLE handle, NativeDialog &dialog)
{
    FARWINDOWPROC procedure = dialog.procedure;
    void *param = dialog.param;
    DialogHooks &hooks = dialog.hooks;
    hooks.started = [=](int focused) { procedure(handle, DN_INITDIALOG, focused, param); };
    // The dialog is captured by reference, which holds because HostDialogInit puts it on the heap
    // and it stays there until DialogFree. The control is looked up without a check, so controls
    // must be filled before the first edit notification.
    hooks.textChanged = [handle, procedure, &dialog](int item) {
        FarDialogItem copy = {};
        copy.Type = static_cast<FARDIALOGITEMTYPES>(dialog.items[item].type);
        // This local string must outlive the call, since Data points into it; the pointer is good
        // for the procedure only until it returns.
        std::wstring text = dialog.controls[item].edit.Text();
        copy.Data = text.c_str();
        procedure(handle, DN_EDITCHANGE, item, &copy);
    };
    // The old button is announced with 0 as its new state, then the new one with 1. A refusal of
    // the first skips the second; with no old button (-1) only the second is sent. Both must be
    // accepted for the choice to stand.
    hooks.radioChosen = [=](int was, int now) {
        return (was < 0 || procedure(handle, DN_BTNCLICK, was, nullptr) != 0) &&
               procedure(handle, DN_BTNCLICK, now, reinterpret_cast<void *>(1)) != 0;
    };
    hooks.closing = [=](int result) { return procedure(handle, DN_CLOSE, result, nullptr) != 0; };
}

// Folds both forms of a bad handle, null and the INVALID_HANDLE_VALUE that a failed HostDialogInit
// returns, into null, so callers test for one value.
NativeDialog *DialogOf(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? nullptr
                                                               : static_cast<NativeDialog *>(handle);
}

// Returns the full length even when the copy is cut, so a caller can ask with a null record or a
// null PtrData first and then allocate.
intptr_t GetText(NativeDialog &dialog, size_t index, void *param2)
{
    FarDialogItemData *data = static_cast<FarDialogItemData *>(param2);
    std::wstring text = CurrentText(dialog, index);
    if (data == nullptr)
        return static_cast<intptr_t>(text.size());
    if (data->StructSize < sizeof(FarDialogItemData))
        return 0;
    if (data->PtrData != nullptr) {
        // PtrLength doesn't count the terminator, so the buffer needs room for PtrLength + 1
        // characters. With "hello" and a PtrLength of 3 it receives "hel" and a null at index 3,
        // and the call returns 5.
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
                             FARWINDOWPROC procedure, void *param)
{
    Plugin *plugin = FindNativePlugin(pluginId);
    // With both corners at -1, x2 and y2 are a width and a height, which is why 0 is refused for
    // them; otherwise they are coordinates, and 0 is allowed.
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
    // Done before the handle is handed out, as DM_GETCONSTTEXTPTR indexes texts directly.
    dialog->texts.resize(count);
    dialog->procedure = procedure;
    dialog->param = param;
    return dialog;
}

// Returns the index of the item that closed the dialog, or -1 for Esc and for a bad handle alike.
// Unsupported item types are reported, but the dialog still runs without drawing them.
intptr_t WINAPI HostDialogRun(HANDLE handle)
{
    NativeDialog *dialog = DialogOf(handle);
    if (dialog == nullptr)
        return -1;
    std::vector<int> unsupported = UnsupportedTypes(dialog->items);
    if (!unsupported.empty())
        ReportUnsupportedItems(*dialog->plugin, unsupported);
    // Without a procedure the hooks stay unset, and RunDialog skips those.
    if (dialog->procedure)
        HookProcedure(handle, *dialog);
    return RunDialog(*Services.ui, dialog->at, dialog->items, dialog->showHelp, &dialog->controls,
                     dialog->hooks);
}

// Also ends the life of the pointers given by DM_GETCONSTTEXTPTR. A bad handle becomes null, which
// delete ignores.
void WINAPI HostDialogFree(HANDLE handle)
{
    delete DialogOf(handle);
}

// The answers a procedure gets when it passes a notification on: 1 lets the dialog close or the
// edit stand, and 0 is the answer for messages not listed, DN_INITDIALOG among them.
intptr_t WINAPI HostDefDlgProc(HANDLE handle, intptr_t message, intptr_t param1, void *)
{
    NativeDialog *dialog = DialogOf(handle);
    switch (message) {
    case DN_CLOSE:
    case DN_EDITCHANGE:
        return 1;
    case DN_BTNCLICK:
        // A button closes the dialog; a check box's or a radio's change stands.
        return dialog && param1 >= 0 && static_cast<size_t>(param1) < dialog->items.size() &&
               dialog->items[param1].type != ItemButton;
    default:
        return 0;
    }
}

intptr_t WINAPI HostSendDlgMessage(HANDLE handle, intptr_t message, intptr_t param1, void *param2)
{
    NativeDialog *dialog = DialogOf(handle);
    // Answered before param1 is checked, because this message concerns the dialog and not an item.
    if (dialog != nullptr && message == DM_GETDLGDATA)
        return reinterpret_cast<intptr_t>(dialog->param);
    // The one range check for the helpers below, which index items, controls and texts without
    // testing again.
    if (dialog == nullptr || param1 < 0 || static_cast<size_t>(param1) >= dialog->items.size())
        return 0;
    size_t index = static_cast<size_t>(param1);
    switch (message) {
    case DM_GETCHECK: return CurrentCheck(*dialog, index);
    // The new state travels in the pointer value itself; nothing is read through it.
    case DM_SETCHECK: return SetCheck(*dialog, index, reinterpret_cast<intptr_t>(param2));
    case DM_LISTGETCURPOS: return GetListPosition(*dialog, index, param2);
    case DM_LISTSETCURPOS: return SetListPosition(*dialog, index, param2);
    case DM_GETCONSTTEXTPTR:
        dialog->texts[index] = CurrentText(*dialog, index);
        return reinterpret_cast<intptr_t>(dialog->texts[index].c_str());
    case DM_GETTEXT: return GetText(*dialog, index, param2);
    case DM_SETTEXTPTR: return SetText(*dialog, index, static_cast<const wchar_t *>(param2));
    case DM_SETFOCUS: return SetFocus(*dialog, index);
    default: return 0;
    }
}
