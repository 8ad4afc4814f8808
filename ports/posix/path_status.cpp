/*
 * Fills a PathStatus through statx() or the stat() family, chosen at compile time by whether the
 * system headers define STATX_TYPE. Either way the four readers share one helper, which writes
 * *status only on success and leaves errno as the failed call set it.
 */
#include "path_status.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef STATX_TYPE

static bool AskStatx(int folder, const char *path, int flags, PathStatus *status)
{
    struct statx answer;
    // Without AT_NO_AUTOMOUNT, a look at an automount point could mount it.
    if (statx(folder, path, flags | AT_NO_AUTOMOUNT,
              STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO, &answer) != 0)
        return false;
    status->mode = answer.stx_mode;
    status->owner = answer.stx_uid;
    // Major 8, minor 1 gives 0x800000001: the halves cannot overlap, so equal values mean equal
    // devices.
    status->device = (static_cast<unsigned long long>(answer.stx_dev_major) << 32) |
                     answer.stx_dev_minor;
    status->inode = answer.stx_ino;
    return true;
}

bool ReadPathStatus(const char *path, PathStatus *status)
{
    return AskStatx(AT_FDCWD, path, 0, status);
}

bool ReadLinkStatus(const char *path, PathStatus *status)
{
    return AskStatx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, status);
}

bool ReadOpenFileStatus(int file, PathStatus *status)
{
    // With AT_EMPTY_PATH the empty name stands for the descriptor itself.
    return AskStatx(file, "", AT_EMPTY_PATH, status);
}

bool ReadEntryStatus(int folder, const char *name, PathStatus *status)
{
    return AskStatx(folder, name, 0, status);
}

#else

// The answer comes by reference, so the system call among the arguments has filled it before this
// body reads it.
static bool Take(int result, const struct stat &answer, PathStatus *status)
{
    if (result != 0)
        return false;
    status->mode = answer.st_mode;
    status->owner = answer.st_uid;
    status->device = static_cast<unsigned long long>(answer.st_dev);
    status->inode = static_cast<unsigned long long>(answer.st_ino);
    return true;
}

bool ReadPathStatus(const char *path, PathStatus *status)
{
    struct stat answer;
    return Take(stat(path, &answer), answer, status);
}

bool ReadLinkStatus(const char *path, PathStatus *status)
{
    struct stat answer;
    return Take(lstat(path, &answer), answer, status);
}

bool ReadOpenFileStatus(int file, PathStatus *status)
{
    struct stat answer;
    return Take(fstat(file, &answer), answer, status);
}

bool ReadEntryStatus(int folder, const char *name, PathStatus *status)
{
    struct stat answer;
    // Flags of 0 follow a symbolic link, as stat() does.
    return Take(fstatat(folder, name, &answer, 0), answer, status);
}

#endif
