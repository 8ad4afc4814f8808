// Writes a new module's source file and header with their fixed skeleton,
// named, guarded and headed as the layout says.
#pragma once

#include "command_failure.h"
#include "file_names.h"

// Which of the two files the writer may replace when it is there already.
enum : unsigned { ReplaceNeither = 0, ReplaceSource = 1, ReplaceHeader = 2, ReplaceBoth = 3 };

struct LicenceText;
struct ModuleTemplates;

// How the two files are named and what the header is guarded with.
struct ModuleLayout {
    const TCHAR *sourceExtension;  // its dot included: ".c", ".cpp", ...
    const TCHAR *headerExtension;  // ".h", ".hpp", ...
    int guard;                     // a GuardStyle
    const LicenceText *licence;    // on top of both files; null: none
    // The skeleton from a template set; null: the built-in one.
    const ModuleTemplates *templates;
};

// ".c" or ".cpp" and ".h", guarded by the name and "H", no licence, the
// built-in skeleton.
ModuleLayout DefaultModuleLayout(int moduleType);

// Creates the source file, then the header, each written in full and closed
// before the next. A file that is there already is replaced only when
// replaceable names it; otherwise it stays, and the writer fails on it.
// False as soon as a file cannot be created, written or closed, with
// *failure saying which (its name as typed) and why; a complete source file
// stays after a header failure. The name's characters stand in the files as
// the host's bytes, unchanged, or in UTF-8 in a wide build; lines end as the
// system's text files do.
bool WriteModuleFiles(const TCHAR *moduleName, const ModuleLayout &layout,
                      const ModuleFiles &files, unsigned replaceable, CommandFailure *failure);

// The line (1-based) of the source last written that the editor's cursor
// goes to: the one below its first #include line, else the skeleton's first.
int WrittenSourceCursorLine();

// The pair of the kind's default layout, named and written in one call:
// bare and relative names land in the folder `where` names.
bool WriteModulePair(const TCHAR *moduleName, int moduleType,
                     ModuleFolder where = InCurrentFolder, const TCHAR *folder = TEXT(""),
                     unsigned replaceable = ReplaceBoth, CommandFailure *failure = nullptr);
