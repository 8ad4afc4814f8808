// A scratch folder per test, made the current folder while the test runs,
// and small file helpers for checking what landed on disk.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScratchTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scratch folder's full Windows path.
    std::string folder;

private:
    std::string previousFolder;
};

std::string ReadFileBytes(const std::string &path);
// Makes a folder; false when it cannot.
bool MakeFolder(const std::string &path);
// The same for a path in UTF-16, of any letters.
std::string ReadFileBytes(const std::wstring &path);
void WriteFileBytes(const std::string &path, const std::string &bytes);
bool FileExists(const std::string &path);
bool FolderExists(const std::string &path);
// Names in a folder, "." and ".." left out, sorted.
std::vector<std::string> ListFolder(const std::string &path);
// The same in UTF-16, for names of any letters.
std::vector<std::wstring> ListFolder(const std::wstring &path);
// Makes the folder the current one; false when it cannot.
bool EnterFolder(const std::string &path);
// A file's time of last change, in the system's own units; 0 when there is
// no file. Setting it back makes a rewritten file look untouched.
unsigned long long ModifiedTime(const std::string &path);
bool SetModifiedTime(const std::string &path, unsigned long long time);
// The longest path the system's file calls take, with its NUL, as the system
// says: MAX_PATH on Windows; PATH_MAX elsewhere, 4096 on Linux, 1024 on macOS.
size_t SystemPathLimit();
// Removes a folder and everything in it.
void RemoveTree(const std::string &path);
// Opens an existing file with no sharing, so that nobody else can open it
// until the handle is closed: a file that cannot be created over.
void *LockFileExclusively(const std::string &path);
// Marks an existing file read-only; false, with the mark taken off again,
// when this user may write it all the same (Wine run as root).
bool MakeReadOnly(const std::string &path);
extern const char ReadOnlyIgnored[];
// Makes path a Unix symbolic link to target (a Unix path), through the Unix
// ln that Wine can start; false when that is not possible.
bool MakeUnixSymlink(const std::string &target, const std::string &path);
