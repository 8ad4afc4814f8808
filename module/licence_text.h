// A licence text for the top of a module's files: read from a UTF-8 file
// and made ready to write, then its placeholders filled in for each file.
#pragma once

#include <windows.h>

enum { MaxLicenceFileSize = 64 * 1024 };

enum LicenceFault { LicenceRead, LicenceMissing, LicenceUnreadable, LicenceTooLarge, LicenceNotUtf8 };

// The text without a byte-order mark, every line ended by CR LF, the last
// one too; its bytes are the reader's, valid until the next read.
struct LicenceText {
    char *bytes;
    DWORD size;
    int lines;
};

// Reads the file, or takes the text read before when the file has the same
// name, size and time of last change. On a fault the text is empty, and
// *systemError holds the error of the system call that failed (0 when none
// did).
LicenceFault ReadLicenceFile(const TCHAR *fileName, LicenceText *text, DWORD *systemError);
void FreeLicenceText(LicenceText *text);

// What the placeholders stand for in one file, in the bytes the file holds.
struct LicenceValues {
    const char *file;    // %FILE%: the file's own name, without folders
    const char *module;  // %MODULE%: the module name as typed
    char year[8];        // %YEAR%
    char date[16];       // %DATE%: YYYY-MM-DD
};

// Today's year and date in local time.
void SetLicenceDate(LicenceValues *values);

// Writes the text with %FILE%, %MODULE%, %YEAR%, %DATE% and %% filled in to
// `to` (null: nothing written) and returns the bytes that takes. Each is
// replaced once, left to right, never within what a replacement put there;
// any other % stays.
DWORD FillLicence(const LicenceText &text, const LicenceValues &values, char *to);
