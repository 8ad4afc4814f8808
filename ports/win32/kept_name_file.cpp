#include "kept_name_file.h"

#include "port_names.h"

enum { NameUnitsSize = MAX_PATH };

// The name in UTF-16, as the file system keeps it: single-byte names are in
// the code page the file functions are switched to. 0 when it does not fit.
static int FileSystemUnits(const TCHAR *name, WCHAR (&units)[NameUnitsSize])
{
#ifdef UNICODE
    int length = lstrlenW(name);
    if (length >= NameUnitsSize)
        return 0;
    for (int i = 0; i <= length; ++i)
        units[i] = name[i];
    return length;
#else
    UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    int length = MultiByteToWideChar(codePage, 0, name, -1, units, NameUnitsSize);
    return length > 0 ? length - 1 : 0;
#endif
}

// True when the two names are one to the file system: equal once each UTF-16
// unit is upper-cased on its own, over every letter of the code page.
static bool SameFileName(const TCHAR *a, const TCHAR *b)
{
    WCHAR unitsA[NameUnitsSize], unitsB[NameUnitsSize];
    WCHAR upperA[NameUnitsSize], upperB[NameUnitsSize];
    int lengthA = FileSystemUnits(a, unitsA);
    int lengthB = FileSystemUnits(b, unitsB);
    if (lengthA == 0 || lengthA != lengthB)
        return false;
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, unitsA, lengthA, upperA, lengthA) !=
            lengthA ||
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, unitsB, lengthB, upperB, lengthB) !=
            lengthB)
        return false;
    for (int i = 0; i < lengthA; ++i)
        if (upperA[i] != upperB[i])
            return false;
    return true;
}

// How the folder lists what fullName opens: 1 under that very name, 0 under
// another name, -1 when nothing answers to it.
static int ListedAsNamed(const TCHAR *fullName)
{
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(fullName, &found);
    if (search == INVALID_HANDLE_VALUE)
        return -1;
    FindClose(search);
    return SameFileName(found.cFileName, PortLastPart(fullName)) ? 1 : 0;
}

HANDLE CreateKeptNameFile(const TCHAR *fullName, bool mayReplace)
{
    int listed = ListedAsNamed(fullName);
    // Refused for a name the file system would not keep: "too long".
    if (listed == 0) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return INVALID_HANDLE_VALUE;  // another file answers to this name
    }
    if (listed == 1) {
        if (!mayReplace) {
            SetLastError(ERROR_FILE_EXISTS);
            return INVALID_HANDLE_VALUE;
        }
        return CreateFile(fullName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // A new file only, so that nothing existing is truncated on the way.
    HANDLE file = CreateFile(fullName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || ListedAsNamed(fullName) == 1)
        return file;
    CloseHandle(file);
    DeleteFile(fullName);
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
}
