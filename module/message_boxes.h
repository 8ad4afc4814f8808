// The command's boxes, shown through the host.
#pragma once

#include "module_writer.h"
#include "portable.h"

// The warning box for a failure: title and text are message ids.
void ShowErrorMessage(int titleId, int textId);

// The warning box with the given title and body text, one filler line above
// the body, two below, a separator and one button.
void ShowMessageBox(const TCHAR *titleText, const TCHAR *bodyText);

// Asks whether the listed files (count of them, 1 or 2) may be replaced; true
// only when the user picks the replace button.
bool AskReplaceFiles(const TCHAR *const *fileNames, int count);

// The warning box for a pair that was not written. The Windows builds show
// the failure box; far2l's names the file and the system's reason too.
void ShowWriteFailure(const WriteFailure &failure);
