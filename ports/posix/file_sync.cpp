// On macOS fsync hands the data to the drive, whose own cache may still
// lose it: F_FULLFSYNC asks the drive to flush that too. The file systems
// that cannot (some network and FUSE ones) refuse it, and get fsync. Linux
// has no such request; its fsync reaches the medium. No fdatasync: macOS
// has none, and a file renamed into place needs its size on disk anyway.
#include "file_sync.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

bool SyncFileToDisk(int file)
{
#ifdef F_FULLFSYNC
    if (fcntl(file, F_FULLFSYNC) == 0)
        return true;
#endif
    int result;
    do
        result = fsync(file);
    while (result != 0 && errno == EINTR);
    return result == 0;
}
