#include "message_boxes.h"

#include "host_port.h"
#include "messages.h"
#ifdef QUIMBRAL_MODULE_OPTIONS
#include "module_options.h"
#endif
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

#if defined(QUIMBRAL_MODULE_OPTIONS)
// Title, filler, the text, what it is about, two fillers, separator, button;
// with the system's reason when systemError is not 0.
static void ShowFailureBox(int textId, const TCHAR *subject, DWORD systemError)
{
    const TCHAR *filler = GetMessageText(MsgFillerLine);
    const TCHAR *const lines[] = {
        GetMessageText(MsgErrorTitle), filler, GetMessageText(textId), subject, filler, filler,
        SeparatorItem, GetMessageText(MsgErrorButton),
    };
    if (systemError)
        ShowHostErrorMessage(lines, 8, 1, systemError);
    else
        ShowHostMessage(ErrorBox, true, lines, 8, 1);
}

// The command's own refusals say which in their own words; what the system
// refused comes with the system's reason.
void ShowWriteFailure(const WriteFailure &failure)
{
    DWORD error = static_cast<DWORD>(failure.error);
    int textId = failure.error == NoModuleNameError     ? MsgNoModuleName
                 : error == ERROR_INVALID_NAME           ? MsgNoFileName
                 : error == ERROR_NO_UNICODE_TRANSLATION ? MsgNameNotUnicode
                 : error == ERROR_FILENAME_EXCED_RANGE   ? MsgNameNotKept
                                                         : MsgCreateFailed;
    ShowFailureBox(textId, failure.fileName, textId == MsgCreateFailed ? error : 0);
}

void ShowLicenceFault(LicenceFault fault, const TCHAR *fileName, DWORD systemError)
{
    int textId = fault == LicenceMissing    ? MsgLicenceMissing
                 : fault == LicenceTooLarge ? MsgLicenceTooLarge
                 : fault == LicenceNotUtf8  ? MsgLicenceNotUtf8
                                            : MsgLicenceUnreadable;
    ShowFailureBox(textId, fileName, fault == LicenceUnreadable ? systemError : 0);
}

void ShowPrefixFault(int fault, const TCHAR *prefix)
{
    int textId = fault == PrefixHasColon   ? MsgPrefixHasColon
                 : fault == PrefixHasBlank ? MsgPrefixHasBlank
                 : fault == PrefixHasSlash ? MsgPrefixHasSlash
                                           : MsgPrefixIsDrive;
    ShowFailureBox(textId, prefix, 0);
}
#elif defined(_WIN32)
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
