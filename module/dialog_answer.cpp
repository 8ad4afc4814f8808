/*
 * Sizes a dialog from its items, stores each item's answer in DialogValues, and puts line and
 * close questions to the command's watch.
 */
#include "dialog_answer.h"

#include "module_options.h"

void FitDialogItems(const DialogItemTemplate *templates, int count, int *width, int *height)
{
    for (int i = 0; i < count; ++i) {
        // X2 is inclusive: an item ending at column 50 needs a width of 51.
        if (templates[i].X2 + 1 > *width)
            *width = templates[i].X2 + 1;
        if (templates[i].Y2 + 1 > *height)
            *height = templates[i].Y2 + 1;
    }
}

void KeepItemAnswer(const DialogItemTemplate &item, int index, intptr_t state,
                    const TCHAR *text, DialogValues *values)
{
    values->selected[index] = 0;
    switch (item.Type) {
    case DialogRadioButton:
    case DialogCheckBox:
        values->selected[index] = state != 0;
        break;
    case DialogComboBox:
        // With three choices, states 0 to 2 are kept; -1 or 3 falls back to the template's
        // Selected.
        values->selected[index] = state >= 0 && state < values->choiceCount[index]
                                      ? static_cast<int>(state)
                                      : static_cast<int>(item.Selected);
        break;
    case DialogEdit:
        if (values->text[index])
            CopyText(values->text[index], values->textSize[index], text ? text : TEXT(""));
        break;
    default:
        break;
    }
}

const TCHAR *WatchedLine(const DialogValues &now)
{
    // Static, so each call overwrites the line returned before.
    static TCHAR line[DialogTextSize];
    now.watch->describe(now, line, DialogTextSize);
    return line;
}

bool WatchLetsClose(DialogValues *now, int closedBy)
{
    // Stored first, so that mayClose finds it in the values.
    now->closedBy = closedBy;
    return now->watch->mayClose(*now);
}
