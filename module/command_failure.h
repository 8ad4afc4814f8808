// Why the command stopped without writing what it was asked for, said once:
// each binding draws it the way its host draws a failure.
#pragma once

#include "portable.h"

struct CommandFailure {
    int textId;           // a message id: what failed
    const TCHAR *subject; // the file or the name it failed at
    int systemError;      // the system's code, or 0 for a refusal of the command's own
    // What fills the "%s" of textId's text (a count, the letters); null:
    // the text as it stands.
    const TCHAR *filling = nullptr;
};

// A failure the system reported for the subject while the command did what
// textId says; the command's own words when the code stands for one of its
// refusals (file_port.h), else textId with the code.
CommandFailure SystemFailure(int textId, const TCHAR *subject, int error);

// A refusal of the command's own: its text, no system's code.
CommandFailure OwnRefusal(int textId, const TCHAR *subject);
