// What the command asks of the system: files, names, the date and memory.
// One side on the Win32 calls (ports/win32/), one on POSIX (ports/posix/);
// a build links one of them. Each failure comes with the system's own
// code: a Win32 error code or errno.
#pragma once

#include <stddef.h>

#include "portable.h"

// ---- Files --------------------------------------------------------------------

// An open file being written; NoPortFile when there is none.
typedef intptr_t PortFile;
const PortFile NoPortFile = -1;

// True when a plain file (not a folder or device) of that name exists.
bool PortFileExists(const TCHAR *fileName);

// Opens fileName for writing from its first byte. With mayReplace an
// existing file is truncated (the user agreed to replace it); without it
// only a new file is made, so that a file that appeared since the question
// is never overwritten. NoPortFile, and *error, when that fails.
PortFile CreatePortFile(const TCHAR *fileName, bool mayReplace, int *error);

// Writes all size bytes, however many calls that takes; false, and *error,
// when the system takes no more.
bool WritePortFile(PortFile file, const char *bytes, size_t size, int *error);

// Closes the file; false, and *error, when the system reports that what was
// written did not reach it. The file is closed either way.
bool ClosePortFile(PortFile file, int *error);

// What reading a whole file gave.
enum PortReadResult {
    PortReadWhole,     // all of it, in *size bytes
    PortReadMissing,   // no such file, or no such folder on its way
    PortReadTooLarge,  // more than the limit
    PortReadFailed,    // a folder, or the system refused: *error says why
};

// Reads the whole file into bytes, which hold limit + 1 bytes (one more, to
// tell a file over the limit).
PortReadResult ReadPortFile(const TCHAR *fileName, char *bytes, size_t limit, size_t *size,
                            int *error);

// Calls visit with the name (the last part alone) of each folder directly
// below `folder`, "." and ".." left out, in the order the system lists
// them; false when the folder cannot be listed (missing is one reason).
typedef void (*PortFolderVisit)(const TCHAR *name, void *context);
bool ListPortFolders(const TCHAR *folder, PortFolderVisit visit, void *context);

// ---- Names --------------------------------------------------------------------

// The last part of the name under which the folder lists the existing file
// fileName, in listed: a file system that ignores case (Windows', macOS's by
// default) finds Foo.h for foo.h, and macOS keeps names decomposed, so what
// was typed need not be what the folder shows. False, listed untouched,
// when no such file is found; the name as given stands then.
bool PortListedName(const TCHAR *fileName, TCHAR (&listed)[PortNameSize]);

// True for a character after which a path's last part starts: a folder's
// separator, or on Windows the colon after a drive.
bool PortEndsFolder(TCHAR c);

// The separator the system's own paths put between folders.
TCHAR PortFolderSeparator();

// True when the system would write the name into a plain file of that name,
// not into a device (Windows' CON, NUL, ...) or a stream of another file.
bool PortNamesPlainFile(const TCHAR *name);

// The longest name, in characters, that the system's file calls take.
int PortLongestName();

// True when the system takes no file name with name[at] where it stands:
// a letter Windows keeps for wildcards, redirection or streams.
bool PortRefusesLetter(const TCHAR *name, int at);

// How many characters the name is over what the system takes, in its whole
// path or its last part; 0 when it fits. The characters counted are those
// before the last keepEnd (the extension), the ones a user would shorten.
int PortNameExcess(const TCHAR *fileName, int keepEnd);

// True when the name is a folder on disk; false when it is missing, is a
// file, or cannot be looked at.
bool PortFolderExists(const TCHAR *folder);

// Makes the folder, whose parent exists; false, and *error, when that fails.
bool CreatePortFolder(const TCHAR *folder, int *error);

// The file name as it stands from folder: a bare or relative name below the
// folder, a name from the root on the folder's drive, a full path as it is.
// An empty folder leaves every name as it is, for the current folder; a
// null one is a folder that cannot be used, and only names that stand
// without it are placed. *typedAt gets where the name as given starts in
// placed. False when it does not fit or needs the folder that cannot be used.
bool PlacePortName(const TCHAR *folder, const TCHAR *fileName, TCHAR (&placed)[PortNameSize],
                   int *typedAt);

// The name made a full path, from the current folder; false when it does
// not fit.
bool PortFullName(const TCHAR *fileName, TCHAR (&fullName)[PortNameSize]);

// The line end of the system's text files: CR LF on Windows, LF elsewhere.
const char *PortLineEnd();

// Which of the command's own refusals a system's code stands for: the
// system was asked nothing, or what it says is said better in the command's
// words.
enum PortRefusal {
    PortRefusesNothing,   // a failure of the system's, with its own reason
    PortRefusesName,      // the name makes no file name
    PortRefusesNonUnicode,  // the name holds a value that is no character
    PortRefusesCutName,   // the file system would cut the name
};
PortRefusal PortRefusalOf(int error);

// The code of a name that the system could not even try: one that does not
// fit or does not name a plain file.
int UnusableNameError();

// ---- The date and memory ------------------------------------------------------

struct PortDate {
    int year, month, day;
};

// Today in local time.
PortDate PortLocalDate();

// Memory for one command; null when there is none. PortFree takes null.
void *PortAllocate(size_t size);
void PortFree(void *memory);
// The code of a failure for want of memory.
int PortOutOfMemoryError();
