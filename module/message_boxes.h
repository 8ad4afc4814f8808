// The command's boxes, shown through the host's Message service.
#pragma once

// The warning box for a failure: title and text are message ids.
void ShowErrorMessage(int titleId, int textId);

// The warning box with the given title and body text, one filler line above
// the body, two below, a separator and one button.
void ShowMessageBox(const char *titleText, const char *bodyText);

// Asks whether the listed files (count of them, 1 or 2) may be replaced; true
// only when the user picks the replace button.
bool AskReplaceFiles(const char *const *fileNames, int count);
