/*
 * Gives the fuzz targets a scratch folder, whole-file reads and writes, and a check that aborts
 * the run. FuzzFolder makes the folder on its first call and registers its removal at exit.
 * Reading goes through the module's file port, while writing uses system calls directly and
 * returns a failure to the caller.
 */
#include "fuzz_support.h"

#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wchar.h>

#include "module/file_port.h"
#include "module/utf8_conversion.h"

void RequireRule(bool holds, const char *rule, const char *file, int line)
{
    if (holds)
        return;
    fprintf(stderr, "%s:%d: broken: %s\n", file, line, rule);
    abort();
}

static std::string Folder;

static int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    // A nonzero result stops the walk and becomes nftw's own.
    return remove(path);
}

// The folder and all it holds, deepest first; none there is fine.
static void RemoveFolder()
{
    // FTW_PHYS keeps the walk from following links out of the folder.
    if (nftw(Folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) != 0 && errno != ENOENT)
        fprintf(stderr, "could not remove %s\n", Folder.c_str());
}

const std::string &FuzzFolder()
{
    if (Folder.empty()) {
        char here[4096];
        FUZZ_REQUIRE(getcwd(here, sizeof(here)) != nullptr);
        // One name, so that a run ended by a broken rule leaves no more
        // than the one folder the next run clears.
        Folder = std::string(here) + "/scratch";
        RemoveFolder();
        FUZZ_REQUIRE(mkdir(Folder.c_str(), 0700) == 0);
        atexit(RemoveFolder);
    }
    return Folder;
}

bool WriteWholeFile(const std::string &path, const uint8_t *data, size_t size)
{
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        ssize_t put = write(file, data + done, size - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    // close stands first so that the descriptor is released even after a short write.
    return close(file) == 0 && done == size;
}

std::string ReadWholeFile(const std::string &path)
{
    static char bytes[MaxReadSize + 1];
    size_t size = 0;
    int error;
    PortReadResult read = ReadPortFile(WidePath(path).c_str(), bytes, MaxReadSize, &size, &error);
    FUZZ_REQUIRE(read == PortReadWhole);
    return std::string(bytes, size);
}

std::wstring WidePath(const std::string &path)
{
    // A UTF-8 byte gives at most one letter, so this holds the result and its NUL: one letter of
    // two bytes gets room for 3, then shrinks to 1.
    std::wstring letters(path.size() + 1, L'\0');
    Utf8ToWide(path.c_str(), &letters[0], letters.size());
    letters.resize(wcslen(letters.c_str()));
    return letters;
}
