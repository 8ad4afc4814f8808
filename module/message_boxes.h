// The command's boxes, shown through the host.
#pragma once

#include <windows.h>

// The warning box for a failure: title and text are message ids.
void ShowErrorMessage(int titleId, int textId);

// The warning box with the given title and body text, one filler line above
// the body, two below, a separator and one button.
void ShowMessageBox(const TCHAR *titleText, const TCHAR *bodyText);

// Asks whether the listed files (count of them, 1 or 2) may be replaced; true
// only when the user picks the replace button.
bool AskReplaceFiles(const TCHAR *const *fileNames, int count);

#ifdef QUIMBRAL_MODULE_OPTIONS
#include "licence_text.h"
#include "module_writer.h"

// The warning box for a module that was not written: what failed in the
// command's own words, and the file (or the name) it failed at; when the
// system refused, its reason too.
void ShowWriteFailure(const WriteResult &result);

// The warning box for a licence file that cannot serve, naming it and why.
void ShowLicenceFault(LicenceFault fault, const TCHAR *fileName, DWORD systemError);

// The warning box for a command-line prefix the host could not take.
void ShowPrefixFault(int fault, const TCHAR *prefix);
#endif
