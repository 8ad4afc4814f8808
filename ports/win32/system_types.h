// The types and names the command is written in, on Windows: the system's
// own.
#pragma once

#include <windows.h>

// A path as the command builds it: the single-byte calls' MAX_PATH, with
// room for a name that only the file port can tell is too long.
enum { PortNameSize = 1024 };
