// The names of a module's two files, built in one place for the command and
// the writer alike. Names are in the build's character type (TCHAR): the
// host's single-byte code page, or UTF-16 in a Unicode build.
#pragma once

#include <windows.h>

enum ModuleType { ModuleTypeC = 0, ModuleTypeCpp = 1 };

enum { ModuleFileNameSize = 1024 };

// The source file's name: the module name plus ".c" for ModuleTypeC, ".cpp"
// for any other kind. False when it would be longer than the system's file
// calls take (MAX_PATH), or would not name a plain file (a device such as
// NUL, or a stream after a colon).
bool BuildSourceFileName(const TCHAR *moduleName, int moduleType,
                         TCHAR (&fileName)[ModuleFileNameSize]);

// The header's name: the module name plus ".h", on the same terms.
bool BuildHeaderFileName(const TCHAR *moduleName, TCHAR (&fileName)[ModuleFileNameSize]);

// The part of a path after its last folder or drive.
const TCHAR *LastPathPart(const TCHAR *path);
