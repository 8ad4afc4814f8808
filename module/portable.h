// The few types and names the command is written in (TCHAR, TEXT, DWORD,
// MAX_PATH) and the size of its paths. Each file port brings its
// own system_types.h: the build puts that port's folder on the include path.
#pragma once

#include "system_types.h"
