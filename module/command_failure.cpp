/*
 * Builds failure records that borrow the subject pointer, so its buffer must outlive them.
 */
#include "command_failure.h"

#include "file_port.h"
#include "messages.h"

CommandFailure SystemFailure(int textId, const TCHAR *subject, int error)
{
    switch (PortRefusalOf(error)) {
    case PortRefusesName:
        // The caller's textId and the code are dropped here: the refusal's own text replaces both.
        return OwnRefusal(MsgNoFileName, subject);
    case PortRefusesNonUnicode:
        return OwnRefusal(MsgNameNotUnicode, subject);
    case PortRefusesCutName:
        return OwnRefusal(MsgNameNotKept, subject);
    case PortRefusesNothing:
        break;
    }
    return CommandFailure{textId, subject, error};
}

CommandFailure OwnRefusal(int textId, const TCHAR *subject)
{
    return CommandFailure{textId, subject, 0};
}
