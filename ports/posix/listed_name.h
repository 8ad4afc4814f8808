// The entry of a folder that names a file the system has found: the exact
// name where the folder lists it, else the entry of the same file, which a
// file system that ignores case or normalizes names reaches by either.
#pragma once

#include <limits.h>

#include "path_status.h"

#ifndef NAME_MAX
#define NAME_MAX 255
#endif

// The entry of folder ("" for the current one) that is the file with that
// status, in the system's bytes: name itself where the folder lists it, else
// another entry of the same device and inode; false when there is none.
bool ListedEntryOf(const char *folder, const char *name, const PathStatus &file,
                   char (&listed)[NAME_MAX + 1]);
