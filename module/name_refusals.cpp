// Which words say each refusal of a module's name, in its box and in the
// dialog's line.
#include "file_names.h"

#include "file_port.h"
#include "messages.h"
#include "text.h"

// Starts from the missing-name refusal about the verdict's subject, then swaps in the text and
// filling the refusal needs. NameFits keeps that starting text too, so the result has meaning only
// for a verdict that refuses.
CommandFailure VerdictFailure(const NameVerdict &verdict)
{
    CommandFailure failure = OwnRefusal(MsgNoModuleName, verdict.subject);
    // Static because the returned failure's filling is set to it; the next too-long verdict
    // overwrites it. Twelve characters hold any 32-bit int, as "-2147483648" and its null.
    static TCHAR count[12];
    switch (verdict.refusal) {
    case NameFits:
    case NameNeeded:
        break;
    case NameNotUnicode:
        failure.textId = MsgNameNotUnicode;
        break;
    case NameHasRefusedLetters:
        failure.textId = MsgRefusedLetters;
        failure.filling = verdict.letters;
        break;
    case NameIsDevice:
        failure.textId = MsgNameIsDevice;
        break;
    case NameTooLong:
        NumberText(verdict.excess, count);
        failure.textId = MsgNameTooLong;
        failure.filling = count;
        break;
    case NameDoesNotFit:
        // Built afresh, as this one carries a system error code beside its text.
        return SystemFailure(MsgCreateFailed, verdict.subject, UnusableNameError());
    case NameFolderMissing:
        failure.textId = MsgFolderMissing;
        break;
    }
    return failure;
}
