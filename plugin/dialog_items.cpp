/*
 * Builds the host's dialog items from the command's templates, runs the dialog and passes each
 * item's outcome to KeepItemAnswer. The items live on RunHostDialog's stack, so the answers are
 * taken before it returns.
 */
#include "dialog_items.h"

#include "host.h"
#include "../module/dialog_answer.h"
#include "../module/host_port.h"

// Copies text into an item's Data, cut to what Data holds.
static void CopyItemText(char (&data)[sizeof(FarDialogItem::Data)], const char *text)
{
    size_t length = lstrlenA(text);
    if (length >= sizeof(data))
        length = sizeof(data) - 1;
    memcpy(data, text, length);
    data[length] = '\0';
}

void ExpandDialogItems(const DialogItemTemplate *templates, FarDialogItem *items, int count)
{
    for (int i = 0; i < count; ++i) {
        const DialogItemTemplate &from = templates[i];
        FarDialogItem &to = items[i];
        to.Type = from.Type;
        to.X1 = from.X1;
        to.Y1 = from.Y1;
        to.X2 = from.X2;
        to.Y2 = from.Y2;
        to.Focus = from.Focus;
        // Selected and History share one place in the host's item, so this store serves for
        // either.
        to.History = reinterpret_cast<const char *>(from.Selected);
        to.Flags = from.Flags;
        to.DefaultButton = from.DefaultButton;
        // A value below MessageTextLimit is a message id carried in the pointer, not an address,
        // and must not be read as text.
        uintptr_t text = reinterpret_cast<uintptr_t>(from.Text);
        CopyItemText(to.Data, text < MessageTextLimit ? GetMessageText(static_cast<int>(text))
                                                      : from.Text);
    }
}

bool RunHostDialog(HostDialog, const DialogItemTemplate *templates, int count, int width,
                   int height, const char *helpTopic, DialogValues *values)
{
    FarDialogItem items[MaxDialogItems];
    if (count > MaxDialogItems)
        return false;
    ExpandDialogItems(templates, items, count);
    int closedBy = HostStartupInfo.Dialog(HostStartupInfo.ModuleNumber, -1, -1, width, height,
                                          helpTopic, items, count);
    // Set before the test for -1, so the caller sees it for a cancelled dialog too, whose answers
    // are not kept.
    values->closedBy = closedBy;
    if (closedBy == -1)
        return false;
    for (int i = 0; i < count; ++i) {
        // The host owns the text while the dialog runs; make sure it ends.
        items[i].Data[sizeof(items[i].Data) - 1] = '\0';
        KeepItemAnswer(templates[i], i, items[i].Selected, items[i].Data, values);
    }
    return true;
}
