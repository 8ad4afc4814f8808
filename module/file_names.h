// The names of a module's two files, built in one place for the command and
// the writer alike. Names are in the build's character type (TCHAR): the
// host's single-byte code page, or UTF-16 in a Unicode build.
#pragma once

#include "portable.h"

enum ModuleType { ModuleTypeC = 0, ModuleTypeCpp = 1 };

// Windows names stay below MAX_PATH; a POSIX path may take PATH_MAX bytes,
// and a panel's folder alone may be that long.
#ifdef _WIN32
enum { ModuleFileNameSize = 1024 };
#else
enum { ModuleFileNameSize = MAX_PATH };
#endif

// The source file's name: the module name plus ".c" for ModuleTypeC, ".cpp"
// for any other kind. False when it would be longer than the system's file
// calls take (MAX_PATH), would not name a plain file (a device such as NUL,
// or a stream after a colon), or names no module (nothing but spaces after
// its last folder).
bool BuildSourceFileName(const TCHAR *moduleName, int moduleType,
                         TCHAR (&fileName)[ModuleFileNameSize]);

// The header's name: the module name plus ".h", on the same terms.
bool BuildHeaderFileName(const TCHAR *moduleName, TCHAR (&fileName)[ModuleFileNameSize]);

// The module name plus an extension (its dot included), on the same terms.
bool BuildModuleFileName(const TCHAR *moduleName, const TCHAR *extension,
                         TCHAR (&fileName)[ModuleFileNameSize]);

// The file name as it stands from folder: a bare or relative name below the
// folder, a name from the root on the folder's drive, any other (a full
// path, a drive-relative name) as it is; an empty folder leaves every name
// as it is, for the current folder. A null folder is one that cannot be
// used: only names that stand without it are placed. False when it would
// not fit, or needs the folder that cannot be used.
bool PlaceFileName(const TCHAR *folder, const TCHAR *fileName,
                   TCHAR (&placed)[ModuleFileNameSize]);

// True when nothing but spaces follows the name's last folder or drive.
bool NamesNoModule(const TCHAR *moduleName);

// The part of a path after its last folder or drive.
const TCHAR *LastPathPart(const TCHAR *path);
