// The file port on POSIX calls, for far2l: names are UTF-32 from the host
// and go to the system as UTF-8 of the project's own conversion.
#include "../../module/file_port.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "../../module/utf8_conversion.h"
#include "listed_name.h"
#include "path_status.h"

// A file name as the system takes it; *error says why there is none: a
// value that is no Unicode character (EILSEQ), a last part over NAME_MAX
// bytes or a path over PATH_MAX (ENAMETOOLONG). A name the system would
// refuse anyway is refused here, before anything is touched.
static bool SystemName(const TCHAR *fileName, char (&bytes)[PATH_MAX], int *error)
{
    size_t length = 0;
    switch (WideToUtf8(fileName, bytes, sizeof(bytes), &length)) {
    case Utf8Result::NotUnicode:
        *error = EILSEQ;
        return false;
    case Utf8Result::TooLong:
        *error = ENAMETOOLONG;  // too long for the buffer is too long for the system
        return false;
    case Utf8Result::Written:
        break;
    }
    size_t partStart = 0;
    for (size_t i = 0; i < length; ++i)
        if (bytes[i] == '/')
            partStart = i + 1;
    if (length - partStart > NAME_MAX) {
        *error = ENAMETOOLONG;
        return false;
    }
    return true;
}

// The kind of what stands on disk by that name (S_IFREG, S_IFDIR, ...);
// 0 when nothing does, or the name cannot be looked at.
static mode_t KindOnDisk(const TCHAR *fileName)
{
    char name[PATH_MAX];
    int error;
    PathStatus status;
    if (!SystemName(fileName, name, &error) || !ReadPathStatus(name, &status))
        return 0;
    return status.mode & S_IFMT;
}

bool PortFileExists(const TCHAR *fileName)
{
    return KindOnDisk(fileName) == S_IFREG;
}

PortFile CreatePortFile(const TCHAR *fileName, bool mayReplace, int *error)
{
    char name[PATH_MAX];
    if (!SystemName(fileName, name, error))
        return NoPortFile;
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (mayReplace ? O_TRUNC : O_EXCL);
    int file;
    do
        file = open(name, flags, 0644);
    while (file < 0 && errno == EINTR);
    if (file < 0) {
        *error = errno;
        return NoPortFile;
    }
    return file;
}

bool WritePortFile(PortFile file, const char *bytes, size_t size, int *error)
{
    while (size > 0) {
        ssize_t written = write(static_cast<int>(file), bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A file system that takes nothing and says no more is full.
            *error = written < 0 ? errno : ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ClosePortFile(PortFile file, int *error)
{
    // On EINTR the descriptor is gone all the same and the data was handed
    // over; only a real error means the bytes may not have reached the file.
    if (close(static_cast<int>(file)) == 0 || errno == EINTR)
        return true;
    *error = errno;
    return false;
}

int UnusableNameError()
{
    return ENAMETOOLONG;
}

PortRefusal PortRefusalOf(int error)
{
    return error == EILSEQ ? PortRefusesNonUnicode : PortRefusesNothing;
}

// Reads until the end or one byte past the limit; false, and *error, when
// the system refuses.
static bool ReadUpTo(int file, char *bytes, size_t limit, size_t *size, int *error)
{
    while (*size <= limit) {
        ssize_t got = read(file, bytes + *size, limit + 1 - *size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = errno;
            return false;
        }
        if (got == 0)
            break;
        *size += static_cast<size_t>(got);
    }
    return true;
}

PortReadResult ReadPortFile(const TCHAR *fileName, char *bytes, size_t limit, size_t *size,
                            int *error)
{
    char name[PATH_MAX];
    *size = 0;
    *error = 0;
    if (!SystemName(fileName, name, error))
        return PortReadFailed;
    int file;
    do
        file = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    while (file < 0 && errno == EINTR);
    if (file < 0) {
        *error = errno;
        return *error == ENOENT || *error == ENOTDIR ? PortReadMissing : PortReadFailed;
    }
    PathStatus status;
    bool plain = ReadOpenFileStatus(file, &status) && S_ISREG(status.mode);
    bool read = plain && ReadUpTo(file, bytes, limit, size, error);
    close(file);
    if (!plain) {
        *error = EISDIR;  // a folder, or a device that is no text to read
        return PortReadFailed;
    }
    if (!read)
        return PortReadFailed;
    return *size > limit ? PortReadTooLarge : PortReadWhole;
}

bool PortListedName(const TCHAR *fileName, TCHAR (&listed)[PortNameSize])
{
    char path[PATH_MAX];
    int error;
    if (!SystemName(fileName, path, &error))
        return false;
    PathStatus file;
    if (!ReadPathStatus(path, &file))
        return false;
    const char *folder = "", *name = path;
    if (char *slash = strrchr(path, '/')) {
        *slash = '\0';
        folder = slash == path ? "/" : path;
        name = slash + 1;
    }
    char stored[NAME_MAX + 1];
    if (!ListedEntryOf(folder, name, file, stored))
        return false;
    Utf8ToWide(stored, listed, PortNameSize);
    return true;
}

static bool IsDotName(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// True when the entry of the listed folder is a folder, or a link to one.
static bool IsFolderEntry(const char *folder, const struct dirent *entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    char path[PATH_MAX];
    PathStatus status;
    int length = snprintf(path, sizeof(path), "%s/%s", folder, entry->d_name);
    return length > 0 && length < static_cast<int>(sizeof(path)) &&
           ReadPathStatus(path, &status) && S_ISDIR(status.mode);
}

bool ListPortFolders(const TCHAR *folder, PortFolderVisit visit, void *context)
{
    char bytes[PATH_MAX];
    int error;
    if (!SystemName(folder, bytes, &error))
        return false;
    DIR *listing = opendir(bytes);
    if (!listing)
        return false;
    static TCHAR name[NAME_MAX + 1];
    while (const struct dirent *entry = readdir(listing))
        if (!IsDotName(entry->d_name) && IsFolderEntry(bytes, entry)) {
            Utf8ToWide(entry->d_name, name, NAME_MAX + 1);
            visit(name, context);
        }
    closedir(listing);
    return true;
}

TCHAR PortFolderSeparator()
{
    return '/';
}

bool PortEndsFolder(TCHAR c)
{
    return c == '/';  // a backslash or a colon is a letter of a name
}

bool PortNamesPlainFile(const TCHAR *)
{
    return true;  // devices live in /dev, and a colon is a letter
}

int PortLongestName()
{
    // The buffer's; the byte limits are checked once the name is UTF-8.
    return PortNameSize;
}

// Copies count characters of from after the *length characters already in
// to; false when they do not fit with the NUL.
static bool AppendText(TCHAR (&to)[PortNameSize], int *length, const TCHAR *from, int count)
{
    if (*length + count >= PortNameSize)
        return false;
    for (int i = 0; i < count; ++i)
        to[(*length)++] = from[i];
    to[*length] = L'\0';
    return true;
}

bool PlacePortName(const TCHAR *folder, const TCHAR *fileName, TCHAR (&placed)[PortNameSize],
                   int *typedAt)
{
    int length = 0;
    placed[0] = L'\0';
    *typedAt = 0;
    if (fileName[0] == L'/' || (folder && !folder[0]))
        return AppendText(placed, &length, fileName, lstrlen(fileName));
    if (!folder)
        return false;
    int folderLength = lstrlen(folder);
    if (!AppendText(placed, &length, folder, folderLength) ||
        (folder[folderLength - 1] != L'/' && !AppendText(placed, &length, L"/", 1)))
        return false;
    *typedAt = length;
    return AppendText(placed, &length, fileName, lstrlen(fileName));
}

bool PortFullName(const TCHAR *fileName, TCHAR (&fullName)[PortNameSize])
{
    if (fileName[0] == L'/') {
        int length = 0;
        fullName[0] = L'\0';
        return AppendText(fullName, &length, fileName, lstrlen(fileName));
    }
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof(folder)))
        return false;
    Utf8ToWide(folder, fullName, PortNameSize);
    int length = lstrlen(fullName);
    return (length > 0 && fullName[length - 1] == L'/' ? true
                                                        : AppendText(fullName, &length, L"/", 1)) &&
           AppendText(fullName, &length, fileName, lstrlen(fileName));
}

const char *PortLineEnd()
{
    return "\n";  // the editors and compilers of Linux and macOS expect LF
}

PortDate PortLocalDate()
{
    time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return PortDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void *PortAllocate(size_t size)
{
    return malloc(size);
}

void PortFree(void *memory)
{
    free(memory);
}

int PortOutOfMemoryError()
{
    return ENOMEM;
}

bool PortRefusesLetter(const TCHAR *, int)
{
    return false;  // every letter but "/" and NUL may stand in a name
}

// The bytes of a letter in UTF-8; a value that is no character, as many as
// the conversion would refuse it for, counts as one.
static int Utf8Width(TCHAR c)
{
    unsigned int value = static_cast<unsigned int>(c);
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

int PortNameExcess(const TCHAR *fileName, int keepEnd)
{
    int length = lstrlen(fileName), partStart = 0;
    long pathBytes = 0, partBytes = 0;
    for (int i = 0; i < length; ++i) {
        pathBytes += Utf8Width(fileName[i]);
        partBytes += Utf8Width(fileName[i]);
        if (fileName[i] == L'/') {
            partStart = i + 1;
            partBytes = 0;
        }
    }
    long pathOver = pathBytes - (PATH_MAX - 1), partOver = partBytes - NAME_MAX;
    long over = pathOver > partOver ? pathOver : partOver;
    // The system counts bytes; the user shortens letters, from the end of
    // what was typed before the extension.
    int letters = 0;
    for (int i = length - keepEnd - 1; over > 0 && i >= partStart; --i, ++letters)
        over -= Utf8Width(fileName[i]);
    return letters + (over > 0 ? static_cast<int>(over) : 0);
}

bool PortFolderExists(const TCHAR *folder)
{
    return KindOnDisk(folder) == S_IFDIR;
}

bool CreatePortFolder(const TCHAR *folder, int *error)
{
    char name[PATH_MAX];
    if (!SystemName(folder, name, error))
        return false;
    if (mkdir(name, 0777) == 0)
        return true;
    *error = errno;
    return false;
}
