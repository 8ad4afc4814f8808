// The command's dialogs through far2l's DialogInit, DialogRun and
// DialogFree. far2l works on copies of the items and never writes them
// back: the results are read with SendDlgMessage before the free.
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
        choices->items[i] = {i == chosen ? DWORD{LIF_SELECTED} : DWORD{0}, values.choices[item][i],
                             {0, 0, 0}};
    choices->list = {count, choices->items};
}

// A 2.x item from a template: focus and the default button are fields, and
// the history name and the list share the union with the radio state, as
// in 1.x. far2l adds an edit's text to its history before it asks the
// procedure whether the dialog may close: a watched dialog adds it itself,
// once the close is allowed, so that a refused name is not kept.
static FarDialogItem ExpandDialogItem(const DialogItemTemplate &from, int index,
                                      const DialogValues &values, bool watched,
                                      ChoiceList *choices)
{
    FarDialogItem to = {};
    to.Type = from.Type;
    to.X1 = from.X1;
    to.Y1 = from.Y1;
    to.X2 = from.X2;
    to.Y2 = from.Y2;
    to.Focus = from.Focus;
    to.Flags = from.Flags;
    to.DefaultButton = from.DefaultButton;
    uintptr_t text = reinterpret_cast<uintptr_t>(from.Text);
    to.PtrData = text < MessageTextLimit ? GetMessageText(static_cast<int>(text)) : from.Text;
    if (from.Type == DI_EDIT) {
        if (from.Flags & DIF_HISTORY)
            to.History = reinterpret_cast<const wchar_t *>(from.Selected);
        if ((from.Flags & DIF_HISTORY) && watched)
            to.Flags |= DIF_MANUALADDHISTORY;
        int size = values.text[index] ? values.textSize[index] : DialogTextSize;
        to.MaxLen = static_cast<size_t>(size) - 1;
    } else if (from.Type == DI_COMBOBOX) {
        FillChoices(values, index, static_cast<int>(from.Selected), choices);
        to.ListItems = &choices->list;
        to.PtrData = nullptr;  // far2l shows the list's chosen item
    } else {
        to.Selected = static_cast<int>(from.Selected);
    }
    return to;
}

static void ReadAnswer(HANDLE dialog, const DialogItemTemplate *templates, int count,
                       DialogValues *values)
{
    for (int i = 0; i < count; ++i) {
        LONG_PTR state = 0;
        const wchar_t *text = nullptr;
        int type = templates[i].Type;
        if (type == DI_RADIOBUTTON || type == DI_CHECKBOX)
            state = HostStartupInfo.SendDlgMessage(dialog, DM_GETCHECK, i, 0) == BSTATE_CHECKED;
        else if (type == DI_COMBOBOX)
            state = HostStartupInfo.SendDlgMessage(dialog, DM_LISTGETCURPOS, i, 0);
        else if (type == DI_EDIT)
            text = reinterpret_cast<const wchar_t *>(
                HostStartupInfo.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, i, 0));
        KeepItemAnswer(templates[i], i, state, text, values);
    }
}

// A watched dialog as its procedure works on it, far2l's Param to the
// dialog; DM_GETDLGDATA gives it back.
struct WatchedDialog {
    const DialogItemTemplate *templates;
    int count;
    DialogValues *values;
};

static LONG_PTR Send(HANDLE dialog, int message, int param1, LONG_PTR param2)
{
    return HostStartupInfo.SendDlgMessage(dialog, message, param1, param2);
}

// Rewrites the line for the items as they stand; far2l copies the text, and
// redraws the dialog after a change of the name or the kind.
static void ShowLine(HANDLE dialog, const WatchedDialog &watched)
{
    ReadAnswer(dialog, watched.templates, watched.count, watched.values);
    LONG_PTR line = reinterpret_cast<LONG_PTR>(WatchedLine(*watched.values));
    Send(dialog, DM_SETTEXTPTR, watched.values->watch->lineItem, line);
}

// Refused by the command, a close leaves the dialog as it is, and the focus
// goes back to what is to be mended.
static bool RefusesClose(HANDLE dialog, const WatchedDialog &watched, int closedBy)
{
    ReadAnswer(dialog, watched.templates, watched.count, watched.values);
    bool refused = !WatchLetsClose(watched.values, closedBy);
    if (refused) {
        Send(dialog, DM_SETFOCUS, watched.values->watch->focusItem, 0);
        ShowLine(dialog, watched);
    }
    return refused;
}

// The edits' texts as they stand, each added to its history, as far2l adds
// them when it closes a dialog.
static void AddToHistories(HANDLE dialog, const WatchedDialog &watched)
{
    for (int i = 0; i < watched.count; ++i)
        if (watched.templates[i].Type == DI_EDIT && (watched.templates[i].Flags & DIF_HISTORY))
            Send(dialog, DM_ADDHISTORY, i, Send(dialog, DM_GETCONSTTEXTPTR, i, 0));
}

// far2l's own handling answers first and its answer stands: a FALSE of the
// procedure's own would undo a radio button's change.
static LONG_PTR WatchDialog(HANDLE dialog, int message, int param1, LONG_PTR param2)
{
    LONG_PTR data = message == DN_INITDIALOG ? param2 : Send(dialog, DM_GETDLGDATA, 0, 0);
    WatchedDialog *watched = reinterpret_cast<WatchedDialog *>(data);
    LONG_PTR answer = HostStartupInfo.DefDlgProc(dialog, message, param1, param2);
    if (!watched)
        return answer;
    if (message == DN_INITDIALOG || message == DN_EDITCHANGE || (message == DN_BTNCLICK && answer))
        ShowLine(dialog, *watched);
    // Esc (-1) and Ctrl+Break (-2) cancel whatever the name.
    if (message == DN_CLOSE && param1 >= 0) {
        if (RefusesClose(dialog, *watched, param1))
            return 0;
        if (answer)
            AddToHistories(dialog, *watched);
    }
    return answer;
}

bool RunHostDialog(HostDialog, const DialogItemTemplate *templates, int count, int width,
                   int height, const wchar_t *helpTopic, DialogValues *values)
{
    FarDialogItem items[MaxDialogItems];
    ChoiceList choices[MaxDialogItems];
    if (count > MaxDialogItems || !HostStartupInfo.DialogInit || !HostStartupInfo.DialogRun ||
        !HostStartupInfo.DialogFree || !HostStartupInfo.SendDlgMessage)
        return false;
    bool watching = values->watch && HostStartupInfo.DefDlgProc;
    for (int i = 0; i < count; ++i)
        items[i] = ExpandDialogItem(templates[i], i, *values, watching, &choices[i]);
    FitDialogItems(templates, count, &width, &height);
    WatchedDialog watched = {templates, count, values};
    HANDLE dialog = HostStartupInfo.DialogInit(
        HostStartupInfo.ModuleNumber, -1, -1, width, height, helpTopic, items,
        static_cast<unsigned>(count), 0, 0, watching ? WatchDialog : nullptr,
        watching ? reinterpret_cast<LONG_PTR>(&watched) : 0);
    if (dialog == InvalidHandle())
        return false;
    int closedBy = HostStartupInfo.DialogRun(dialog);  // -1 is Esc
    values->closedBy = closedBy;
    bool confirmed = closedBy >= 0;
    if (confirmed)
        ReadAnswer(dialog, templates, count, values);
    HostStartupInfo.DialogFree(dialog);
    return confirmed;
}
