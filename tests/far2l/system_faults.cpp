/*
 * Defines write and close under the C library's names, so that calls bound here reach the real
 * functions only after the faults set by the two setters are applied.
 */
#include "system_faults.h"

#ifdef __linux__
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static size_t WriteLimit = 0;
static const char *ClosePart = nullptr;
static int CloseError = 0;

bool SystemFaultsWork()
{
    return true;
}

void LimitEachWrite(size_t bytes)
{
    WriteLimit = bytes;
}

void FailCloseOf(const char *part, int error)
{
    ClosePart = part;
    CloseError = error;
}

template <typename Call>
static Call RealCall(const char *name)
{
    // RTLD_NEXT skips this program's own definition, which would otherwise call itself without
    // end.
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

extern "C" ssize_t write(int file, const void *bytes, size_t size)
{
    static auto real = RealCall<ssize_t (*)(int, const void *, size_t)>("write");
    // With a limit of 3, a 10-byte write asks for 3, and the caller must send the rest.
    return real(file, bytes, WriteLimit > 0 && size > WriteLimit ? WriteLimit : size);
}

// True when the open file's path holds part.
static bool PathHolds(int file, const char *part)
{
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof(link), "/proc/self/fd/%d", file);
    ssize_t length = readlink(link, path, sizeof(path) - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return strstr(path, part) != nullptr;
}

extern "C" int close(int file)
{
    static auto real = RealCall<int (*)(int)>("close");
    // The path is read before closing, while the descriptor still has its link.
    if (!ClosePart || !PathHolds(file, ClosePart))
        return real(file);
    ClosePart = nullptr;
    real(file);
    // Set after the real close, which may change errno.
    errno = CloseError;
    return -1;
}
#else
bool SystemFaultsWork()
{
    return false;
}

void LimitEachWrite(size_t)
{
}

void FailCloseOf(const char *, int)
{
}
#endif
