#pragma once

// What a path or an open file is (its type and mode bits) and who owns it,
// asked in a way that keeps the plugin loadable by every far2l it supports.
// glibc 2.33 turned stat(), fstat() and lstat() into versioned functions of
// their own, and a plugin that calls them does not load on an older glibc;
// statx() answers the same since glibc 2.28. Where the C library has no
// statx() (macOS, older C libraries) the stat() family serves.
struct PathStatus {
    unsigned mode;                // as st_mode: S_ISDIR(), S_ISREG() apply
    unsigned owner;               // the owning user's id
    unsigned long long device;    // with inode: the file itself, whatever
    unsigned long long inode;     // name reached it
};

// True when both statuses are of the very same file.
inline bool SameFile(const PathStatus &a, const PathStatus &b)
{
    return a.device == b.device && a.inode == b.inode;
}

bool ReadPathStatus(const char *path, PathStatus *status);
// As ReadPathStatus, of a symbolic link itself rather than what it names.
bool ReadLinkStatus(const char *path, PathStatus *status);
bool ReadOpenFileStatus(int file, PathStatus *status);
// As ReadPathStatus, of a name in the open folder.
bool ReadEntryStatus(int folder, const char *name, PathStatus *status);
