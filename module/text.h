// The command's own string helpers: the system's (lstrlen, lstrcpyn) are
// not the command's to call.
#pragma once

#include "portable.h"

// The characters before the NUL.
int TextLength(const TCHAR *text);

// Copies text into to, at most size - 1 characters and a NUL; false when it
// was cut.
bool CopyText(TCHAR *to, int size, const TCHAR *text);
