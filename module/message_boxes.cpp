#include "message_boxes.h"

#include "host_port.h"
#include "messages.h"
#ifndef _WIN32
#include <errno.h>
#include <string.h>

#include "utf8_conversion.h"
#endif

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
    const TCHAR *lines[7];
    int used = 0;
    lines[used++] = GetMessageText(MsgDialogTitle);
    lines[used++] = GetMessageText(count == 1 ? MsgOneFileExists : MsgFileExists);
    for (int i = 0; i < count && i < 2; ++i)
        lines[used++] = fileNames[i];
    lines[used++] = SeparatorItem;
    lines[used++] = GetMessageText(MsgReplaceButton);
    lines[used++] = GetMessageText(MsgCancelButton);
    return ShowHostMessage(ReplaceQuestion, false, lines, used, 2) == 0;
}

#ifdef _WIN32
void ShowWriteFailure(const WriteFailure &)
{
    ShowErrorMessage(MsgErrorTitle, MsgCreateFailed);
}
#else
// The system's words for an error, in the locale the host set; a name that
// holds no Unicode character is the plugin's own refusal, in its own words.
static const TCHAR *ErrorReason(int error, TCHAR (&reason)[DialogTextSize])
{
    if (error == EILSEQ)
        return GetMessageText(MsgNameNotUnicode);
    if (error == NoModuleNameError)
        return GetMessageText(MsgNoModuleName);
    Utf8ToUtf32(strerror(error), reason, DialogTextSize);
    return reason;
}

void ShowWriteFailure(const WriteFailure &failure)
{
    TCHAR reason[DialogTextSize];
    const TCHAR *filler = GetMessageText(MsgFillerLine);
    const TCHAR *const lines[] = {
        GetMessageText(MsgErrorTitle), filler, GetMessageText(MsgCreateFailed),
        failure.fileName, ErrorReason(failure.error, reason), filler, filler, SeparatorItem,
        GetMessageText(MsgErrorButton),
    };
    ShowHostMessage(ErrorBox, true, lines, 9, 1);
}
#endif
