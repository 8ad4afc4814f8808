// Writes a new module's source file and header with their fixed skeleton.
#pragma once

#include "file_names.h"

struct LicenceText;

// How the two files are named and what the header guards with. The
// single-byte build always writes the kind's default layout.
struct ModuleLayout {
    const TCHAR *sourceExtension;  // its dot included: ".c", ".cpp", ...
    const TCHAR *headerExtension;  // ".h", ".hpp", ...
    int guard;                     // a GuardStyle
    const LicenceText *licence;    // on top of both files; null: none
};

// ".c" or ".cpp" and ".h", guarded by the name and "H", no licence.
ModuleLayout DefaultModuleLayout(int moduleType);

enum WriteOutcome {
    ModuleWritten,
    NoFileName,   // the name makes no file name (or no bytes for the files)
    NameNotKept,  // the file system would have put a file under another name
    FileFailed,   // the system could not create, write or close a file
};

struct WriteResult {
    WriteOutcome outcome;
    DWORD systemError;                     // FileFailed: the system's error
    TCHAR fileName[ModuleFileNameSize];    // the file it failed at, as placed
};

// Creates (or truncates) the source file, then the header, each written in
// full and closed before the next; stops at the first failure, so that a
// complete source file stays after a header failure.
// The name's characters stand in the files as the host's bytes, unchanged,
// or in UTF-8 in a Unicode build.
// Bare and relative names land in folder, or in the current folder when it
// is empty.
WriteResult WriteModuleFiles(const TCHAR *moduleName, const ModuleLayout &layout,
                             const TCHAR *folder);

// The default layout; false as soon as a file cannot be created, written or
// closed.
bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder = TEXT(""));
