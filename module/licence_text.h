// A licence text for the top of a module's files: read from a UTF-8 file
// and made ready to write, then its placeholders filled in for each file.
#pragma once

#include <stddef.h>

#include "command_failure.h"
#include "file_names.h"
#include "file_port.h"
#include "portable.h"

enum LicenceFault { LicenceRead, LicenceMissing, LicenceUnreadable, LicenceTooLarge, LicenceNotUtf8 };

// The text without a byte-order mark, every line ended as the system's text
// files end theirs, the last one too; its bytes are the reader's, valid
// until the next read.
struct LicenceText {
    char *bytes;
    size_t size;
    int lines;
};

// Reads the file each time it is asked: a text read before may have been
// rewritten since. On a fault the text is empty, and *systemError holds the
// system's code when it refused (0 when it did not).
LicenceFault ReadLicenceFile(const TCHAR *fileName, LicenceText *text, int *systemError);

// Reads the licence file named as typed, placed as a module name is (below
// `folder` as `where` says); false, with *failure naming it and why, when it
// cannot serve.
bool ReadTypedLicence(const TCHAR *typed, ModuleFolder where, const TCHAR *folder,
                      LicenceText *text, CommandFailure *failure);

// What the placeholders stand for in one file, in the bytes the file holds.
struct LicenceValues {
    const char *file;    // %FILE%: the file's own name, without folders
    const char *module;  // %MODULE%: the module name as typed
    char year[8];        // %YEAR%
    char date[16];       // %DATE%: YYYY-MM-DD
};

// The year and date of the day given.
void SetLicenceDate(LicenceValues *values, const PortDate &today);

// Writes the text with %FILE%, %MODULE%, %YEAR%, %DATE% and %% filled in to
// `to` (null: nothing written) and returns the bytes that takes. Each is
// replaced once, left to right, never within what a replacement put there;
// any other % stays.
size_t FillLicence(const LicenceText &text, const LicenceValues &values, char *to);
