/*
 * Tries the candidates for a home in turn and returns the first that passes, creating none. The
 * pointer leads into getpwuid's record, the environment or a static buffer, so a caller copies the
 * text at once and never frees it.
 */
#include "home_folder.h"

#include <dirent.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ports/posix/path_status.h"

static bool IsWritableFolder(const char *path)
{
    PathStatus status;
    return path && path[0] == '/' && ReadPathStatus(path, &status) && S_ISDIR(status.mode) &&
           access(path, W_OK) == 0;
}

// far2l's own folder when it found no home: ${TMPDIR:-/tmp}/far2l_home_<euid
// in hex>_<n>, a folder of the user's own.
static const char *TemporaryHome()
{
    static char path[PATH_MAX];
    const char *temporary = getenv("TMPDIR");
    if (!temporary || temporary[0] != '/')
        temporary = "/tmp";
    char prefix[64];
    // User 1000 looks for "far2l_home_3e8_"; the closing underscore keeps user 0x3e from matching
    // it.
    snprintf(prefix, sizeof(prefix), "far2l_home_%x_", static_cast<unsigned>(geteuid()));
    DIR *folder = opendir(temporary);
    if (!folder)
        return nullptr;
    const char *found = nullptr;
    while (const struct dirent *entry = readdir(folder)) {
        PathStatus status;
        int length = snprintf(path, sizeof(path), "%s/%s", temporary, entry->d_name);
        // The name alone proves nothing in a shared folder, hence the owner check. A length of
        // PATH_MAX or more means snprintf cut the path, and the entry is passed over.
        if (strncmp(entry->d_name, prefix, strlen(prefix)) == 0 && length > 0 &&
            length < static_cast<int>(sizeof(path)) && ReadLinkStatus(path, &status) &&
            S_ISDIR(status.mode) && status.owner == geteuid()) {
            found = path;
            break;
        }
    }
    closedir(folder);
    return found;
}

const char *HomeFolder()
{
    const struct passwd *user = getpwuid(geteuid());
    if (user && IsWritableFolder(user->pw_dir))
        return user->pw_dir;
    const char *home = getenv("HOME");
    if (IsWritableFolder(home))
        return home;
    return TemporaryHome();
}
