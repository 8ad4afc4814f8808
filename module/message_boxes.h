// The command's boxes, shown through the host.
#pragma once

#include "command_failure.h"
#include "portable.h"

// The warning box for a failure: title and text are message ids.
void ShowErrorMessage(int titleId, int textId);

// The warning box with the given title and body text, one filler line above
// the body, two below, a separator and one button.
void ShowMessageBox(const TCHAR *titleText, const TCHAR *bodyText);

// Asks whether the listed files (count of them, 1 or 2) may be replaced; true
// only when the user picks the replace button.
bool AskReplaceFiles(const TCHAR *const *fileNames, int count);

// Asks whether the missing folder (as typed) may be made; true only when
// the user picks that button, which is not the one Enter takes at first.
bool AskCreateFolder(const TCHAR *folder);

// The failure's text, its "%s" filled in (in a buffer of its own).
const TCHAR *FailureText(const CommandFailure &failure);

enum { MaxFailureLines = 9 };

// The lines of a box that names what failed: title, filler, the failure's
// text, its subject, the reason (when not null), two fillers, separator and
// button. Their count.
int FailureLines(const CommandFailure &failure, const TCHAR *reason,
                 const TCHAR *(&lines)[MaxFailureLines]);
