// Writes a new module's source file and header with their fixed skeleton.
#pragma once

#include "file_names.h"

// Which of the two files the writer may replace when it is there already.
enum : unsigned { ReplaceNeither = 0, ReplaceSource = 1, ReplaceHeader = 2, ReplaceBoth = 3 };

// Why a pair was not written: the file (its name as typed) and the system's
// reason, a Win32 error code or errno, or NoModuleNameError for a name that
// names no module, which the system was never asked about.
const int NoModuleNameError = -1;

struct WriteFailure {
    TCHAR fileName[ModuleFileNameSize];
    int error;
};

// Creates the source file, then the header, each written in full and closed
// before the next. A file that is there already is replaced only when
// replaceable names it; otherwise it stays, and the writer fails on it.
// False as soon as a file cannot be created, written or closed, with
// *failure saying which and why; a complete source file stays after a header
// failure. The name's characters stand in the files as the host's bytes,
// unchanged, or in UTF-8 in a wide build. Lines end in CR LF on Windows, in
// LF elsewhere.
// Bare and relative names land in folder, or in the current folder when it
// is empty; a null folder is one that cannot be used, and such names fail as
// names that do not fit.
bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder = TEXT(""),
                     unsigned replaceable = ReplaceBoth, WriteFailure *failure = nullptr);

struct LicenceText;

// How the two files are named and what the header is guarded with; only the
// 3.x build has a choice, the others write the kind's default layout.
struct ModuleLayout {
    const TCHAR *sourceExtension;  // its dot included: ".c", ".cpp", ...
    const TCHAR *headerExtension;  // ".h", ".hpp", ...
    int guard;                     // a GuardStyle
    const LicenceText *licence;    // on top of both files; null: none
};

// ".c" or ".cpp" and ".h", guarded by the name and "H", no licence.
ModuleLayout DefaultModuleLayout(int moduleType);

// WriteModulePair with the files named, guarded and headed as the layout
// says.
bool WriteModuleFiles(const TCHAR *moduleName, const ModuleLayout &layout, const TCHAR *folder,
                      unsigned replaceable, WriteFailure *failure);
