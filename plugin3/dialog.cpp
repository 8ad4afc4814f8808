// The command's dialogs through the 3.x host's DialogInit, DialogRun and
// DialogFree; the results are read back before the free, since the host
// works on copies of the items.
#include "guids.h"
#include "host.h"
#include "../module/dialog_answer.h"
#include "../module/host_port.h"

enum { MaxChoices = 8 };

// A combo box's list, alive until the dialog is freed.
struct ChoiceList {
    FarListItem items[MaxChoices];
    FarList list;
};

static void FillChoices(const DialogValues &values, int item, int chosen, ChoiceList *choices)
{
    int count = values.choiceCount[item] < MaxChoices ? values.choiceCount[item] : MaxChoices;
    for (int i = 0; i < count; ++i)
        choices->items[i] = {i == chosen ? LIF_SELECTED : LIF_NONE, values.choices[item][i], 0, 0};
    choices->list = {sizeof(FarList), static_cast<size_t>(count), choices->items};
}

// A 3.x item from a template: focus and the default button are flags now,
// and the history name and the list have fields of their own.
static FarDialogItem ExpandDialogItem(const DialogItemTemplate &from, int index,
                                      const DialogValues &values, ChoiceList *choices)
{
    FarDialogItem to = {};
    to.Type = static_cast<FARDIALOGITEMTYPES>(from.Type);
    to.X1 = from.X1;
    to.Y1 = from.Y1;
    to.X2 = from.X2;
    to.Y2 = from.Y2;
    to.Flags = from.Flags | (from.Focus ? DIF_FOCUS : 0) | (from.DefaultButton ? DIF_DEFAULTBUTTON : 0);
    uintptr_t text = reinterpret_cast<uintptr_t>(from.Text);
    to.Data = text < MessageTextLimit ? GetMessageText(static_cast<int>(text)) : from.Text;
    if (from.Type == DI_EDIT) {
        if (from.Flags & DIF_HISTORY)
            to.History = reinterpret_cast<const wchar_t *>(from.Selected);
        to.MaxLength = (values.text[index] ? values.textSize[index] : DialogTextSize) - 1;
    } else if (from.Type == DI_COMBOBOX) {
        int chosen = static_cast<int>(from.Selected);
        FillChoices(values, index, chosen, choices);
        to.ListItems = &choices->list;
        // The field shows the chosen text from the start.
        to.Data = chosen >= 0 && chosen < values.choiceCount[index] ? values.choices[index][chosen]
                                                                     : L"";
    } else {
        to.Selected = from.Selected;
    }
    return to;
}

static void ReadAnswer(HANDLE dialog, const DialogItemTemplate *templates, int count,
                       DialogValues *values)
{
    for (int i = 0; i < count; ++i) {
        intptr_t state = 0;
        const wchar_t *text = nullptr;
        int type = templates[i].Type;
        if (type == DI_RADIOBUTTON || type == DI_CHECKBOX)
            state = HostStartupInfo.SendDlgMessage(dialog, DM_GETCHECK, i, nullptr) ==
                    BSTATE_CHECKED;
        else if (type == DI_COMBOBOX)
            state = HostStartupInfo.SendDlgMessage(dialog, DM_LISTGETCURPOS, i, nullptr);
        else if (type == DI_EDIT)
            text = reinterpret_cast<const wchar_t *>(
                HostStartupInfo.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, i, nullptr));
        KeepItemAnswer(templates[i], i, state, text, values);
    }
}

// A watched dialog as its procedure works on it; DM_GETDLGDATA gives it back.
struct WatchedDialog {
    const DialogItemTemplate *templates;
    int count;
    DialogValues *values;
};

static intptr_t Send(HANDLE dialog, intptr_t message, intptr_t param1, void *param2)
{
    return HostStartupInfo.SendDlgMessage(dialog, message, param1, param2);
}

// Rewrites the line for the items as they stand. The host copies the text
// and draws the item at once.
static void ShowLine(HANDLE dialog, const WatchedDialog &watched)
{
    ReadAnswer(dialog, watched.templates, watched.count, watched.values);
    const wchar_t *line = WatchedLine(*watched.values);
    Send(dialog, DM_SETTEXTPTR, watched.values->watch->lineItem, const_cast<wchar_t *>(line));
}

// The command's last word on a close by a button or Enter; a refusal keeps
// the dialog as it is, the focus back where the user mends it.
static bool MayClose(HANDLE dialog, const WatchedDialog &watched, intptr_t closedBy)
{
    ReadAnswer(dialog, watched.templates, watched.count, watched.values);
    if (WatchLetsClose(watched.values, static_cast<int>(closedBy)))
        return true;
    Send(dialog, DM_SETFOCUS, watched.values->watch->focusItem, nullptr);
    ShowLine(dialog, watched);
    return false;
}

// Every message not handled goes to the host's own handling, whose answer
// stands: a 0 of the procedure's own would undo a radio button's change.
static intptr_t WINAPI WatchDialog(HANDLE dialog, intptr_t message, intptr_t param1, void *param2)
{
    void *data = message == DN_INITDIALOG
                     ? param2
                     : reinterpret_cast<void *>(Send(dialog, DM_GETDLGDATA, 0, nullptr));
    WatchedDialog *watched = static_cast<WatchedDialog *>(data);
    intptr_t answer = HostStartupInfo.DefDlgProc(dialog, message, param1, param2);
    if (!watched)
        return answer;
    switch (message) {
    case DN_INITDIALOG:
    case DN_EDITCHANGE:
        ShowLine(dialog, *watched);
        break;
    case DN_BTNCLICK:
        if (answer)
            ShowLine(dialog, *watched);
        break;
    case DN_CLOSE:
        // Esc (-1) and Ctrl+Break (-2) cancel whatever the name.
        if (param1 >= 0 && !MayClose(dialog, *watched, param1))
            return 0;
        break;
    default:
        break;
    }
    return answer;
}

bool RunHostDialog(HostDialog which, const DialogItemTemplate *templates, int count, int width,
                   int height, const wchar_t *helpTopic, DialogValues *values)
{
    FarDialogItem items[MaxDialogItems];
    ChoiceList choices[MaxDialogItems];
    if (count > MaxDialogItems || !HostStartupInfo.DialogInit || !HostStartupInfo.SendDlgMessage)
        return false;
    for (int i = 0; i < count; ++i)
        items[i] = ExpandDialogItem(templates[i], i, *values, &choices[i]);
    FitDialogItems(templates, count, &width, &height);
    const GUID *id = which == OptionsDialogId ? &OptionsDialogGuid : &NewModuleDialogGuid;
    WatchedDialog watched = {templates, count, values};
    bool watching = values->watch && HostStartupInfo.DefDlgProc;
    HANDLE dialog = HostStartupInfo.DialogInit(
        &PluginGuid, id, -1, -1, width, height, helpTopic, items, count, 0, FDLG_NONE,
        watching ? WatchDialog : nullptr, watching ? &watched : nullptr);
    if (dialog == INVALID_HANDLE_VALUE)
        return false;
    // -1 is Esc or F10, -2 Ctrl+Break: neither confirms.
    intptr_t closedBy = HostStartupInfo.DialogRun(dialog);
    bool confirmed = closedBy >= 0;
    values->closedBy = static_cast<int>(closedBy);
    if (confirmed)
        ReadAnswer(dialog, templates, count, values);
    HostStartupInfo.DialogFree(dialog);
    return confirmed;
}
