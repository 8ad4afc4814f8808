/*
 * Builds the line arrays that ShowHostMessage draws, with the title first and the buttons last.
 * The two questions compare the index it returns with their button's place among those last lines.
 * FailureLines shows nothing itself: it lays out a box, using FailureText, for its caller to show.
 */
#include "message_boxes.h"

#include "host_port.h"
#include "messages.h"
#include "text.h"

static const TCHAR SeparatorItem[] = TEXT("\x01");

void ShowErrorMessage(int titleId, int textId)
{
    ShowMessageBox(GetMessageText(titleId), GetMessageText(textId));
}

void ShowMessageBox(const TCHAR *titleText, const TCHAR *bodyText)
{
    const TCHAR *filler = GetMessageText(MsgFillerLine);
    const TCHAR *const lines[] = {
        titleText, filler, bodyText, filler, filler, SeparatorItem, GetMessageText(MsgErrorButton),
    };
    ShowHostMessage(ErrorBox, true, lines, 7, 1);
}

bool AskReplaceFiles(const TCHAR *const *fileNames, int count)
{
    // Room for title, question, two names, separator and two buttons; names after the second are
    // not listed.
    const TCHAR *lines[7];
    int used = 0;
    lines[used++] = GetMessageText(MsgDialogTitle);
    lines[used++] = GetMessageText(count == 1 ? MsgOneFileExists : MsgFileExists);
    for (int i = 0; i < count && i < 2; ++i)
        lines[used++] = fileNames[i];
    lines[used++] = SeparatorItem;
    lines[used++] = GetMessageText(MsgReplaceButton);
    lines[used++] = GetMessageText(MsgCancelButton);
    // Replace is button 0; a box closed without a choice gives -1 and so counts as a refusal.
    return ShowHostMessage(ReplaceQuestion, false, lines, used, 2) == 0;
}

bool AskCreateFolder(const TCHAR *folder)
{
    const TCHAR *const lines[] = {
        GetMessageText(MsgDialogTitle), GetMessageText(MsgCreateFolderQuestion), folder,
        SeparatorItem, GetMessageText(MsgCancelButton), GetMessageText(MsgCreateFolderButton),
    };
    // Cancel comes first as button 0, so agreement is 1 here, unlike in AskReplaceFiles.
    return ShowHostMessage(FolderQuestion, false, lines, 6, 2) == 1;
}

const TCHAR *FailureText(const CommandFailure &failure)
{
    // The next failure with a filling overwrites this buffer, so a returned text must be used
    // before then.
    static TCHAR filled[DialogTextSize];
    if (!failure.filling)
        return GetMessageText(failure.textId);
    FillText(filled, DialogTextSize, GetMessageText(failure.textId), &failure.filling, 1);
    return filled;
}

int FailureLines(const CommandFailure &failure, const TCHAR *reason,
                 const TCHAR *(&lines)[MaxFailureLines])
{
    const TCHAR *filler = GetMessageText(MsgFillerLine);
    int used = 0;
    lines[used++] = GetMessageText(MsgErrorTitle);
    lines[used++] = filler;
    lines[used++] = FailureText(failure);
    lines[used++] = failure.subject;
    // With a reason the lines number nine, exactly MaxFailureLines; without one, eight. Another
    // line needs a larger limit.
    if (reason)
        lines[used++] = reason;
    lines[used++] = filler;
    lines[used++] = filler;
    lines[used++] = SeparatorItem;
    // The native hosts' own boxes say OK; the 1.x box keeps its button.
    lines[used++] = GetMessageText(MsgOkButton);
    return used;
}
