#include "guard_name.h"

// Only UTF-16 has surrogate pairs; UTF-32 holds a letter in one unit.
static bool IsHighSurrogate(TCHAR c)
{
#ifdef UNICODE
    return sizeof(TCHAR) == 2 && c >= 0xD800 && c <= 0xDBFF;
#else
    (void)c;
    return false;
#endif
}

static bool IsLowSurrogate(TCHAR c)
{
#ifdef UNICODE
    return sizeof(TCHAR) == 2 && c >= 0xDC00 && c <= 0xDFFF;
#else
    (void)c;
    return false;
#endif
}

static char GuardCharacter(TCHAR c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
        return static_cast<char>(c);
    return '_';
}

bool BuildUpperGuard(const TCHAR *moduleName, char (&guard)[GuardNameSize])
{
    const TCHAR *part = LastPathPart(moduleName);
    int used = 0;
    if (part[0] >= '0' && part[0] <= '9')
        guard[used++] = '_';
    for (const TCHAR *c = part; *c; ++c) {
        if (used + 3 >= GuardNameSize)
            return false;
        guard[used++] = GuardCharacter(*c);
        // A letter beyond the first plane is one character in two units.
        if (IsHighSurrogate(c[0]) && IsLowSurrogate(c[1]))
            ++c;
    }
    guard[used++] = '_';
    guard[used++] = 'H';
    guard[used] = '\0';
    return true;
}
