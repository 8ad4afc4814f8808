// The command's own string helpers: the system's (lstrlen, lstrcpyn) are
// not the command's to call.
#pragma once

#include "portable.h"

// The characters before the NUL.
int TextLength(const TCHAR *text);

// Copies text into to, at most size - 1 characters and a NUL; false when it
// was cut.
bool CopyText(TCHAR *to, int size, const TCHAR *text);

// The pattern with each "%s" replaced by the next of the values in turn (a
// "%s" past them stays), cut to size - 1 characters and a NUL.
void FillText(TCHAR *to, int size, const TCHAR *pattern, const TCHAR *const *values, int count);

// The number in decimal digits.
void NumberText(int number, TCHAR (&to)[12]);
