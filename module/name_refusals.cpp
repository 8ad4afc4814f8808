// The words of each refusal of a module's name, for its box and for the
// dialog's line.
#include "file_names.h"

#include "file_port.h"
#include "host_port.h"
#include "messages.h"
#include "text.h"

enum { FilledTextSize = 512 };

// The message with its one "%s" filled in, in a buffer of its own.
static const TCHAR *FilledMessage(int id, const TCHAR *value)
{
    static TCHAR filled[FilledTextSize];
    FillText(filled, FilledTextSize, GetMessageText(id), &value, 1);
    return filled;
}

CommandFailure VerdictFailure(const NameVerdict &verdict)
{
    CommandFailure failure = OwnRefusal(MsgNoModuleName, verdict.subject);
    TCHAR count[12];
    switch (verdict.refusal) {
    case NameFits:
    case NameNeeded:
        break;
    case NameHasRefusedLetters:
        failure.textId = MsgRefusedLetters;
        failure.text = FilledMessage(MsgRefusedLetters, verdict.letters);
        break;
    case NameIsDevice:
        failure.textId = MsgNameIsDevice;
        break;
    case NameTooLong:
        NumberText(verdict.excess, count);
        failure.textId = MsgNameTooLong;
        failure.text = FilledMessage(MsgNameTooLong, count);
        break;
    case NameDoesNotFit:
        return SystemFailure(MsgCreateFailed, verdict.subject, UnusableNameError());
    case NameFolderMissing:
        failure.textId = MsgFolderMissing;
        break;
    }
    return failure;
}
