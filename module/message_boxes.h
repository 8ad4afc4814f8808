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

// The warning box for a pair that was not written. The 1.x build shows the
// failure box; the 3.x and far2l builds name the file and the system's
// reason too, and the 3.x one says which refusal of its own it was.
void ShowWriteFailure(const WriteFailure &failure);

#ifdef QUIMBRAL_MODULE_OPTIONS
#include "licence_text.h"

// The warning box for a licence file that cannot serve, naming it and why.
void ShowLicenceFault(LicenceFault fault, const TCHAR *fileName, DWORD systemError);

// The warning box for a command-line prefix the host could not take.
void ShowPrefixFault(int fault, const TCHAR *prefix);
#endif
