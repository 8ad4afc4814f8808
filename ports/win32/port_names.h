// Windows' rules for the names of files, shared by the port's pieces.
#pragma once

#include <windows.h>

// The part of a path after its last folder or drive.
const TCHAR *PortLastPart(const TCHAR *path);
