// The command's dialog through far2l's DialogInit, DialogRun and DialogFree.
// far2l works on copies of the items and never writes them back: the
// results are read with SendDlgMessage before the free.
#include "host.h"
#include "../module/host_port.h"

static const wchar_t HelpTopic[] = L"Contents";

// A 2.x item from a template: focus and the default button are fields, and
// the history name shares the union with the radio state, as in 1.x.
static FarDialogItem ExpandDialogItem(const DialogItemTemplate &from)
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
    if (from.Type == DI_EDIT) {
        if (from.Flags & DIF_HISTORY)
            to.History = reinterpret_cast<const wchar_t *>(from.Selected);
        to.MaxLen = DialogTextSize - 1;
    } else {
        to.Selected = static_cast<int>(from.Selected);
    }
    uintptr_t text = reinterpret_cast<uintptr_t>(from.Text);
    to.PtrData = text < MessageTextLimit ? GetMessageText(static_cast<int>(text)) : from.Text;
    return to;
}

// A frame over columns X1..X2 and rows Y1..Y2 needs a dialog one larger
// than its far corner: coordinates are inclusive.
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
                HostStartupInfo.SendDlgMessage(dialog, DM_GETCHECK, i, 0) == BSTATE_CHECKED;
        } else if (items[i].Type == DI_EDIT) {
            const wchar_t *text = reinterpret_cast<const wchar_t *>(
                HostStartupInfo.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, i, 0));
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
    if (count > MaxDialogItems || !HostStartupInfo.DialogInit || !HostStartupInfo.DialogRun ||
        !HostStartupInfo.DialogFree || !HostStartupInfo.SendDlgMessage)
        return false;
    for (int i = 0; i < count; ++i)
        items[i] = ExpandDialogItem(templates[i]);
    FitItems(templates, count, &width, &height);
    HANDLE dialog = HostStartupInfo.DialogInit(HostStartupInfo.ModuleNumber, -1, -1, width, height,
                                               HelpTopic, items, static_cast<unsigned>(count), 0,
                                               0, nullptr, 0);
    if (dialog == InvalidHandle())
        return false;
    bool confirmed = HostStartupInfo.DialogRun(dialog) >= 0;  // -1 is Esc
    if (confirmed)
        ReadAnswer(dialog, items, count, answer);
    HostStartupInfo.DialogFree(dialog);
    return confirmed;
}
