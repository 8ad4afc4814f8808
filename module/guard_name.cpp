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

static char IdentifierCharacter(TCHAR c, bool upper)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(upper ? c - 'a' + 'A' : c);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
        return static_cast<char>(c);
    return '_';
}

// The last part of the name made an identifier into `to`, with room left
// for `reserve` bytes and a NUL; its length, or -1 when it does not fit.
static int IdentifierOf(const TCHAR *moduleName, bool upper, int reserve,
                        char (&to)[GuardNameSize])
{
    const TCHAR *part = LastPathPart(moduleName);
    int used = 0;
    if (part[0] >= '0' && part[0] <= '9')
        to[used++] = '_';
    for (const TCHAR *c = part; *c; ++c) {
        if (used + reserve + 1 >= GuardNameSize)
            return -1;
        to[used++] = IdentifierCharacter(*c, upper);
        // A letter beyond the first plane is one character in two units.
        if (IsHighSurrogate(c[0]) && IsLowSurrogate(c[1]))
            ++c;
    }
    to[used] = '\0';
    return used;
}

bool BuildUpperGuard(const TCHAR *moduleName, char (&guard)[GuardNameSize])
{
    int used = IdentifierOf(moduleName, true, 2, guard);
    if (used < 0)
        return false;
    guard[used++] = '_';
    guard[used++] = 'H';
    guard[used] = '\0';
    return true;
}

bool BuildIdentifier(const TCHAR *moduleName, char (&identifier)[GuardNameSize])
{
    return IdentifierOf(moduleName, false, 0, identifier) >= 0;
}
