// Writes a new module's source file and header with their fixed skeleton.
#pragma once

#include "file_names.h"

// Creates (or truncates) the source file, then the header, each written in
// full and closed before the next. False as soon as a file cannot be created,
// written or closed; a complete source file stays after a header failure.
// The name's characters stand in the files as the host's bytes, unchanged,
// or in UTF-8 in a Unicode build.
// Bare and relative names land in folder, or in the current folder when it
// is empty.
bool WriteModulePair(const TCHAR *moduleName, int moduleType, const TCHAR *folder = TEXT(""));
