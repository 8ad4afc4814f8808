// The file port on POSIX calls, for far2l: names are UTF-32 from the host
// and go to the system as UTF-8 of the project's own conversion.
#include "file_port.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utf8_conversion.h"

#ifndef NAME_MAX
#define NAME_MAX 255
#endif

// True when a value of the name is a surrogate or beyond the last code point.
static bool HoldsNonCharacter(const TCHAR *fileName)
{
    for (const TCHAR *c = fileName; *c; ++c) {
        unsigned int value = static_cast<unsigned int>(*c);
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return true;
    }
    return false;
}

// A file name as the system takes it; *error says why there is none: a
// value that is no Unicode character (EILSEQ), a last part over NAME_MAX
// bytes or a path over PATH_MAX (ENAMETOOLONG). A name the system would
// refuse anyway is refused here, before anything is touched.
static bool SystemName(const TCHAR *fileName, char (&bytes)[PATH_MAX], int *error)
{
    if (HoldsNonCharacter(fileName)) {
        *error = EILSEQ;
        return false;
    }
    size_t length = 0;
    if (!Utf32ToUtf8(fileName, bytes, sizeof(bytes), &length)) {
        *error = ENAMETOOLONG;  // too long for the buffer is too long for the system
        return false;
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

bool PortFileExists(const TCHAR *fileName)
{
    char name[PATH_MAX];
    int error;
    struct stat status;
    return SystemName(fileName, name, &error) && stat(name, &status) == 0 &&
           S_ISREG(status.st_mode);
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
