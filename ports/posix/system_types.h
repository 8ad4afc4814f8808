// The types and names the command is written in, on Linux and macOS (the
// far2l build): the build is wide, wchar_t of 4 bytes holding UTF-32, and
// these stand in for the Windows ones.
#pragma once

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

typedef wchar_t TCHAR;
typedef wchar_t WCHAR;
typedef uint32_t DWORD;
typedef void *HANDLE;

#define TEXT(text) L##text
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// The longest path the system's calls take, with its NUL, as the system
// says: 4096 bytes on Linux, 1024 on macOS.
#ifndef MAX_PATH
#define MAX_PATH PATH_MAX
#endif

// A path as the command builds it: a panel's folder alone may take PATH_MAX.
enum { PortNameSize = MAX_PATH };

inline int lstrlen(const TCHAR *text)
{
    int length = 0;
    while (text[length])
        ++length;
    return length;
}
