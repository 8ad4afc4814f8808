// The file port on the Win32 calls, as the Windows builds have always
// written: the long-name check of kept_name_file.h included. Names are in
// the build's width: the code page the file functions are switched to, or
// UTF-16.
#include "../../module/file_port.h"

#include "kept_name_file.h"
#include "port_names.h"

bool PortFileExists(const TCHAR *fileName)
{
    DWORD attributes = GetFileAttributes(fileName);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

PortFile CreatePortFile(const TCHAR *fileName, bool mayReplace, int *error)
{
    // The full path is bounded as the system's single-byte calls bound it,
    // and has no ".." left for the search that checks a long name.
    TCHAR fullName[MAX_PATH];
    DWORD length = GetFullPathName(fileName, MAX_PATH, fullName, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        // A path over the limit makes no file name; "too long" is the
        // reason of a name the file system would cut.
        *error = length == 0 ? static_cast<int>(GetLastError()) : UnusableNameError();
        return NoPortFile;
    }
    HANDLE file = lstrlen(PortLastPart(fullName)) > MaxUncutName
                      ? CreateKeptNameFile(fullName, mayReplace)
                      : CreateFile(fullName, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   mayReplace ? CREATE_ALWAYS : CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = static_cast<int>(GetLastError());
        return NoPortFile;
    }
    return reinterpret_cast<PortFile>(file);
}

bool WritePortFile(PortFile file, const char *bytes, size_t size, int *error)
{
    while (size > 0) {
        DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(file), bytes, chunk, &written, nullptr)) {
            *error = static_cast<int>(GetLastError());
            return false;
        }
        if (written == 0) {
            *error = ERROR_DISK_FULL;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

bool ClosePortFile(PortFile file, int *error)
{
    if (CloseHandle(reinterpret_cast<HANDLE>(file)))
        return true;
    *error = static_cast<int>(GetLastError());
    return false;
}

int UnusableNameError()
{
    return ERROR_INVALID_NAME;
}

PortRefusal PortRefusalOf(int error)
{
    switch (static_cast<DWORD>(error)) {
    case ERROR_INVALID_NAME:
        return PortRefusesName;
    case ERROR_NO_UNICODE_TRANSLATION:
        return PortRefusesNonUnicode;
    case ERROR_FILENAME_EXCED_RANGE:
        return PortRefusesCutName;
    default:
        return PortRefusesNothing;
    }
}

static PortReadResult OpenFault(int *error)
{
    *error = static_cast<int>(GetLastError());
    bool missing = *error == ERROR_FILE_NOT_FOUND || *error == ERROR_PATH_NOT_FOUND;
    return missing ? PortReadMissing : PortReadFailed;
}

PortReadResult ReadPortFile(const TCHAR *fileName, char *bytes, size_t limit, size_t *size,
                            int *error)
{
    *size = 0;
    *error = 0;
    // Opening says all a look first would: a missing file or folder on the
    // way, and a folder, which does not open as a file (ERROR_ACCESS_DENIED).
    HANDLE file = CreateFile(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return OpenFault(error);
    PortReadResult result = PortReadWhole;
    while (*size <= limit) {
        DWORD got = 0;
        if (!ReadFile(file, bytes + *size, static_cast<DWORD>(limit + 1 - *size), &got, nullptr)) {
            *error = static_cast<int>(GetLastError());
            result = PortReadFailed;
            break;
        }
        if (got == 0)
            break;
        *size += got;
    }
    CloseHandle(file);
    if (result == PortReadWhole && *size > limit)
        result = PortReadTooLarge;
    return result;
}

bool PortListedName(const TCHAR *fileName, TCHAR (&listed)[PortNameSize])
{
    // A search takes wildcards, which would find other files; no file's name
    // holds them.
    for (const TCHAR *c = fileName; *c; ++c)
        if (*c == '*' || *c == '?')
            return false;
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(fileName, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    lstrcpyn(listed, found.cFileName, PortNameSize);
    return true;
}

static bool IsDotName(const TCHAR *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool ListPortFolders(const TCHAR *folder, PortFolderVisit visit, void *context)
{
    TCHAR pattern[MAX_PATH];
    int length = lstrlen(folder);
    if (length + 3 > MAX_PATH)
        return false;
    lstrcpy(pattern, folder);
    lstrcpy(pattern + length, length && PortEndsFolder(folder[length - 1]) ? TEXT("*") : TEXT("\\*"));
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotName(found.cFileName))
            visit(found.cFileName, context);
    while (FindNextFile(search, &found));
    FindClose(search);
    return true;
}

TCHAR PortFolderSeparator()
{
    return '\\';
}

bool PortEndsFolder(TCHAR c)
{
    return c == '\\' || c == '/' || c == ':';
}

int PortLongestName()
{
    return MAX_PATH;
}

bool PortFullName(const TCHAR *fileName, TCHAR (&fullName)[PortNameSize])
{
    DWORD length = GetFullPathName(fileName, PortNameSize, fullName, nullptr);
    return length > 0 && length < PortNameSize;
}

const char *PortLineEnd()
{
    // Windows editors and compilers expect CR LF.
    return "\r\n";
}

PortDate PortLocalDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return PortDate{now.wYear, now.wMonth, now.wDay};
}

void *PortAllocate(size_t size)
{
    return HeapAlloc(GetProcessHeap(), 0, size);
}

void PortFree(void *memory)
{
    if (memory)
        HeapFree(GetProcessHeap(), 0, memory);
}

int PortOutOfMemoryError()
{
    return ERROR_NOT_ENOUGH_MEMORY;
}
