// The file port on the Win32 calls, as the Windows builds have always
// written: the long-name check of kept_name_file.h included.
#include "file_port.h"

#include "file_names.h"
#include "kept_name_file.h"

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
    HANDLE file = lstrlen(LastPathPart(fullName)) > MaxUncutName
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
