// The command's dialog through the 3.x host's DialogInit, DialogRun and
// DialogFree; the results are read back before the free, since the host
// works on copies of the items.
#include "guids.h"
#include "host.h"
#include "../module/host_port.h"

static const wchar_t HelpTopic[] = L"Contents";

// A 3.x item from a template: focus and the default button are flags now,
// and the history name has a field of its own.
static FarDialogItem ExpandDialogItem(const DialogItemTemplate &from)
{
    FarDialogItem to = {};
    to.Type = static_cast<FARDIALOGITEMTYPES>(from.Type);
    to.X1 = from.X1;
    to.Y1 = from.Y1;
    to.X2 = from.X2;
    to.Y2 = from.Y2;
    to.Flags = from.Flags | (from.Focus ? DIF_FOCUS : 0) | (from.DefaultButton ? DIF_DEFAULTBUTTON : 0);
    if (from.Type == DI_EDIT) {
        if (from.Flags & DIF_HISTORY)
            to.History = reinterpret_cast<const wchar_t *>(from.Selected);
        to.MaxLength = DialogTextSize - 1;
    } else {
        to.Selected = from.Selected;
    }
    uintptr_t text = reinterpret_cast<uintptr_t>(from.Text);
    to.Data = text < MessageTextLimit ? GetMessageText(static_cast<int>(text)) : from.Text;
    return to;
}

// A frame drawn over columns X1..X2 and rows Y1..Y2 needs a dialog one
// larger than its far corner; the 3.x host clips at the dialog's own size.
static void FitItems(const DialogItemTemplate *templates, int count, int *width, int *height)
{
    for (int i = 0; i < count; ++i) {
        if (templates[i].X2 + 1 > *width)
            *width = templates[i].X2 + 1;
        if (templates[i].Y2 + 1 > *height)
            *height = templates[i].Y2 + 1;
    }
}

static void ReadAnswer(HANDLE dialog, const FarDialogItem *items, int count, DialogAnswer *answer)
{
    answer->editText[0] = L'\0';
    for (int i = 0; i < count; ++i) {
        answer->selected[i] = 0;
        if (items[i].Type == DI_RADIOBUTTON || items[i].Type == DI_CHECKBOX) {
            answer->selected[i] =
                HostStartupInfo.SendDlgMessage(dialog, DM_GETCHECK, i, nullptr) == BSTATE_CHECKED;
        } else if (items[i].Type == DI_EDIT) {
            const wchar_t *text = reinterpret_cast<const wchar_t *>(
                HostStartupInfo.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, i, nullptr));
            int length = 0;
            for (; text && text[length] && length < DialogTextSize - 1; ++length)
                answer->editText[length] = text[length];
            answer->editText[length] = L'\0';
        }
    }
}

bool RunHostDialog(const DialogItemTemplate *templates, int count, int width, int height,
                   DialogAnswer *answer)
{
    FarDialogItem items[MaxDialogItems];
    if (count > MaxDialogItems || !HostStartupInfo.DialogInit)
        return false;
    for (int i = 0; i < count; ++i)
        items[i] = ExpandDialogItem(templates[i]);
    FitItems(templates, count, &width, &height);
    HANDLE dialog = HostStartupInfo.DialogInit(&PluginGuid, &NewModuleDialogGuid, -1, -1, width,
                                               height, HelpTopic, items, count, 0, FDLG_NONE,
                                               nullptr, nullptr);
    if (dialog == INVALID_HANDLE_VALUE)
        return false;
    // -1 is Esc or F10, -2 Ctrl+Break: neither confirms.
    bool confirmed = HostStartupInfo.DialogRun(dialog) >= 0;
    if (confirmed)
        ReadAnswer(dialog, items, count, answer);
    HostStartupInfo.DialogFree(dialog);
    return confirmed;
}
