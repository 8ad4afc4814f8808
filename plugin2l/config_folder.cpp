/*
 * Composes the path of the settings folder and, as a separate step, creates it. PluginConfigFolder
 * only builds text in the caller's buffer, so loading settings makes no folder; MakeConfigFolder
 * takes that text before a save. A false from either means there is no folder to use.
 */
#include "config_folder.h"

#include "home_folder.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ports/posix/path_status.h"

// Appends text to the path built so far; false when it does not fit.
static bool Append(char (&path)[PATH_MAX], size_t *length, const char *text)
{
    for (; *text; ++text) {
        // One place stays free for the NUL: a PATH_MAX of 4096 takes 4095 characters. On false the
        // path may lack its NUL and must not be read.
        if (*length + 1 >= PATH_MAX)
            return false;
        path[(*length)++] = *text;
    }
    path[*length] = '\0';
    return true;
}

static bool IsAbsolute(const char *path)
{
    return path && path[0] == '/';
}

bool PluginConfigFolder(char (&folder)[PATH_MAX])
{
    size_t length = 0;
    folder[0] = '\0';
    const char *profile = getenv("FARSETTINGS");
    if (IsAbsolute(profile))
        return Append(folder, &length, profile) && Append(folder, &length, "/.config") &&
               Append(folder, &length, "/plugins/quimbral");
    const char *configHome = getenv("XDG_CONFIG_HOME");
    bool placed;
    if (IsAbsolute(configHome)) {
        placed = Append(folder, &length, configHome) && Append(folder, &length, "/far2l");
    } else {
        const char *home = HomeFolder();
        placed = home && Append(folder, &length, home) && Append(folder, &length, "/.config/far2l");
    }
    // Only a relative profile gets here: "work" with the home /home/u gives
    // /home/u/.config/far2l/custom/work.
    if (placed && profile && profile[0])
        placed = Append(folder, &length, "/custom/") && Append(folder, &length, profile);
    return placed && Append(folder, &length, "/plugins/quimbral");
}

static bool IsFolder(const char *path)
{
    PathStatus status;
    return ReadPathStatus(path, &status) && S_ISDIR(status.mode);
}

bool MakeConfigFolder(const char *folder)
{
    if (IsFolder(folder))
        return true;  // as it is every time but the first
    char path[PATH_MAX];
    size_t length = 0;
    for (; folder[length] && length + 1 < PATH_MAX; ++length)
        path[length] = folder[length];
    path[length] = '\0';
    if (folder[length])
        return false;
    // Each level from the top; one that exists already is left as it is.
    for (size_t i = 1; i <= length; ++i) {
        // "/a/b" is cut at 2 and 4, making "/a", then "/a/b"; starting at 1 skips the root's
        // slash.
        if (path[i] != '/' && path[i] != '\0')
            continue;
        char kept = path[i];
        path[i] = '\0';
        if (mkdir(path, 0700) != 0 && errno != EEXIST) {
            path[i] = kept;
            return false;
        }
        path[i] = kept;
    }
    // EEXIST also comes for a plain file of that name, so the last word is the folder's status.
    return IsFolder(path);
}
