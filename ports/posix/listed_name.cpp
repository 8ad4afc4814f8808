// A folder's entries name a file once each, in the spelling the file system
// stored; stat reaches it by any spelling the file system takes for it.
// Matching by device and inode finds the stored one, and a name listed
// exactly wins over another link to the same file.
#include "listed_name.h"

#include <dirent.h>
#include <string.h>

static void CopyEntryName(const char *name, char (&listed)[NAME_MAX + 1])
{
    size_t length = strlen(name);
    if (length > NAME_MAX)
        length = NAME_MAX;
    memcpy(listed, name, length);
    listed[length] = '\0';
}

// True when the entry is another name of the file with that status.
static bool NamesSameFile(int folder, const struct dirent &entry, const PathStatus &file)
{
    if (entry.d_ino != file.inode)
        return false;  // most file systems give the inode in the entry itself
    PathStatus other;
    return ReadEntryStatus(folder, entry.d_name, &other) && SameFile(other, file);
}

bool ListedEntryOf(const char *folder, const char *name, const PathStatus &file,
                   char (&listed)[NAME_MAX + 1])
{
    DIR *entries = opendir(folder[0] ? folder : ".");
    if (!entries)
        return false;
    bool exact = false, same = false;
    while (!exact) {
        const struct dirent *entry = readdir(entries);
        if (!entry)
            break;
        exact = strcmp(entry->d_name, name) == 0;
        if (exact || (!same && NamesSameFile(dirfd(entries), *entry, file))) {
            CopyEntryName(entry->d_name, listed);
            same = true;
        }
    }
    closedir(entries);
    return same;
}
