// Writes a new module's source file and header with their fixed skeleton.
#pragma once

enum ModuleType { ModuleTypeC = 0, ModuleTypeCpp = 1 };

enum { ModuleFileNameSize = 1024 };

// The source file's name: the module name plus ".c" for ModuleTypeC, ".cpp"
// for any other kind. False when it would not fit the buffer, or would not
// name a plain file (a device such as NUL, or a stream after a colon).
bool BuildSourceFileName(const char *moduleName, int moduleType,
                         char (&fileName)[ModuleFileNameSize]);

// The header's name: the module name plus ".h".
bool BuildHeaderFileName(const char *moduleName, char (&fileName)[ModuleFileNameSize]);

// Creates (or truncates) the source file, then the header, each written in
// full and closed before the next. False as soon as a file cannot be created,
// written or closed; a complete source file stays after a header failure.
bool WriteModulePair(const char *moduleName, int moduleType);
