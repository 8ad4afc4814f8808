// The few Windows types and names the command is written in. On Windows they
// are the system's own; elsewhere (far2l on Linux and macOS) the build is
// wide, with wchar_t of 4 bytes holding UTF-32, and these stand in for them.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <stddef.h>
#include <stdint.h>

typedef wchar_t TCHAR;
typedef wchar_t WCHAR;
typedef uint32_t DWORD;
typedef void *HANDLE;

#define TEXT(text) L##text
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// The longest path the system's calls take, with its NUL (Linux PATH_MAX).
#ifndef MAX_PATH
#define MAX_PATH 4096
#endif

inline int lstrlen(const TCHAR *text)
{
    int length = 0;
    while (text[length])
        ++length;
    return length;
}
#endif
