// The names of a module's two files, built once for the command and the
// writer alike. Names are in the build's character type (TCHAR): the host's
// single-byte code page, or UTF-16 / UTF-32 in a wide build.
#pragma once

#include "command_failure.h"
#include "portable.h"

enum ModuleType { ModuleTypeC = 0, ModuleTypeCpp = 1 };

enum { ModuleFileNameSize = PortNameSize };

// Where a module's bare and relative names land: the panel's folder, the
// current folder, or nowhere (a panel folder too long for the build's
// paths: only names that need no folder are taken).
enum ModuleFolder { InPanelFolder, InCurrentFolder, InNoFolder };

// Where bare and relative names land, from what the active panel gives: its
// folder, left in `folder`, or the current one, or none.
ModuleFolder PanelLanding(TCHAR (&folder)[MAX_PATH]);

// One file of the module: its name as placed in the folder, which holds the
// name as typed from typedAt on.
struct ModuleFile {
    TCHAR placed[ModuleFileNameSize];
    int typedAt;
};

inline const TCHAR *TypedName(const ModuleFile &file)
{
    return file.placed + file.typedAt;
}

struct ModuleFiles {
    ModuleFile source, header;
};

// Why a name makes no module's files, or that it makes them.
enum NameRefusal {
    NameFits,
    NameNeeded,             // nothing but spaces after its last folder, or "." or ".."
    NameNotUnicode,         // a value that is no character, which the files cannot hold
    NameHasRefusedLetters,  // letters the system takes in no file name
    NameIsDevice,           // a device's name, not a file's
    NameTooLong,            // over the system's limit, by excess characters
    NameDoesNotFit,         // does not fit the folder it lands in
    NameFolderMissing,      // the folder typed before it is not there
};

struct NameVerdict {
    NameRefusal refusal;
    // As typed: the name, the file that is too long, the folder missing.
    const TCHAR *subject;
    const TCHAR *letters;  // the letters refused, a space apart
    int excess;            // the characters over the limit
};

// The one rule for a module's name, for the dialog and the writer alike:
// names both files, the module name plus each extension (its dot
// included), placed as `where` says (folder: the panel's), and says whether
// they can be made. Only what the disk tells when the files are written
// (a file that appears, no room, no permission) is left to the writer.
NameVerdict JudgeModuleFiles(const TCHAR *moduleName, const TCHAR *sourceExtension,
                             const TCHAR *headerExtension, ModuleFolder where,
                             const TCHAR *folder, ModuleFiles *files);

// JudgeModuleFiles, a refusal told as the failure the box shows.
bool NameModuleFiles(const TCHAR *moduleName, const TCHAR *sourceExtension,
                     const TCHAR *headerExtension, ModuleFolder where, const TCHAR *folder,
                     ModuleFiles *files, CommandFailure *failure);

// The failure a refused name's box shows: its own words for each refusal.
CommandFailure VerdictFailure(const NameVerdict &verdict);

// Makes the folders the file's name needs below the ones that exist, the
// whole path typed; false, with *failure, when one cannot be made.
bool MakeModuleFolders(const ModuleFile &file, CommandFailure *failure);

// A name placed as the module's files are (the licence file's); false when
// it does not fit or needs a folder that cannot be used.
bool PlaceName(const TCHAR *name, ModuleFolder where, const TCHAR *folder,
               TCHAR (&placed)[ModuleFileNameSize]);

// True when nothing but spaces follows the name's last folder or drive, or
// that last part is "." or "..": the name names a folder, not a module.
bool NamesNoModule(const TCHAR *moduleName);

// The part of a path after its last folder or drive.
const TCHAR *LastPathPart(const TCHAR *path);

// An existing file's name as the user knows it, in shown: as typed, its last
// part as the folder lists the file (Foo.h where foo.h was typed, on a file
// system that ignores case). The name as typed when the system does not say.
const TCHAR *ListedName(const ModuleFile &file, TCHAR (&shown)[ModuleFileNameSize]);
