// The scratch folders and file helpers on POSIX, for the native tree. Paths
// are the tests' spelling (OEM bytes, "\\" between folders), turned into
// UTF-8 with "/" for the system; the wide forms take letters as they are.
#include "scratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "letters.h"

// Gives "." when getcwd fails, which includes a path that does not fit in 4096 bytes with its NUL.
static std::string CurrentFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? buffer : ".";
}

void ScratchTest::SetUp()
{
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterized tests hold "/", as in
    // "Templates/Classic.IsTheBuiltInSkeletonByteForByte/0"; kept, it would ask for nested
    // folders, and a single mkdir makes just one level.
    std::replace(name.begin(), name.end(), '/', '_');
    previousFolder = CurrentFolder();
    // The result is not looked at: after the first test the folder is there already, and any other
    // failure shows in the ASSERT on the test's own folder below.
    mkdir("scratch", 0755);
    folder = previousFolder + "/scratch/" + name;
    // A failed test leaves its folder behind, and mkdir would refuse the same name on the next
    // run.
    RemoveTree(folder);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << folder;
    ASSERT_EQ(chdir(folder.c_str()), 0) << folder;
}

void ScratchTest::TearDown()
{
    // The folder is left before it is removed. The next test's SetUp starts from the current
    // folder, so staying here would nest its "scratch" inside this one.
    if (chdir(previousFolder.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previousFolder;
    // A failed test keeps its folder for a look.
    if (!HasFailure())
        RemoveTree(folder);
}

static std::string ReadNativeFile(const std::string &path)
{
    std::string bytes;
    int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
        return bytes;
    char buffer[4096];
    ssize_t got;
    // Both the end of the file (0) and an error (-1) end the loop, so a missing file reads as no
    // bytes and a failing one as what came before the failure.
    while ((got = read(file, buffer, sizeof(buffer))) > 0)
        bytes.append(buffer, static_cast<size_t>(got));
    close(file);
    return bytes;
}

std::string ReadFileBytes(const std::wstring &path)
{
    return ReadNativeFile(Utf8(path));
}

std::string ReadFileBytes(const std::string &path)
{
    return ReadNativeFile(NativePath(path));
}

bool MakeFolder(const std::string &path)
{
    return mkdir(NativePath(path).c_str(), 0755) == 0;
}

void WriteFileBytes(const std::string &path, const std::string &bytes)
{
    // O_TRUNC drops the former bytes, so a shorter text leaves no tail of a longer one.
    int file = open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return;
    if (write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        ADD_FAILURE() << "cannot write " << path;
    close(file);
}

bool FileExists(const std::string &path)
{
    struct stat status;
    // stat follows symbolic links: a link counts as what it points to, and a dangling one as
    // absent.
    return stat(NativePath(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool FolderExists(const std::string &path)
{
    struct stat status;
    return stat(NativePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

static std::vector<std::string> ListNativeFolder(const std::string &path)
{
    std::vector<std::string> names;
    DIR *folder = opendir(path.c_str());
    if (!folder)
        return names;
    while (const dirent *entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListFolder(const std::string &path)
{
    std::vector<std::string> names;
    for (const std::string &name : ListNativeFolder(NativePath(path)))
        names.push_back(SpelledName(name));
    // Sorted once more, since the names' order in UTF-8 need not be their order in the spelling
    // the tests compare.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::wstring> ListFolder(const std::wstring &path)
{
    std::vector<std::wstring> names;
    for (const std::string &name : ListNativeFolder(Utf8(path)))
        names.push_back(Utf8Letters(name));
    std::sort(names.begin(), names.end());
    return names;
}

bool EnterFolder(const std::string &path)
{
    return chdir(NativePath(path).c_str()) == 0;
}

unsigned long long ModifiedTime(const std::string &path)
{
    struct stat status;
    if (stat(NativePath(path).c_str(), &status) != 0)
        return 0;
    // Nanoseconds since the epoch in one number: 2 s and 5 ns give 2000000005, which
    // SetModifiedTime splits again by the same factor.
    return static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ULL +
           static_cast<unsigned long long>(status.st_mtim.tv_nsec);
}

bool SetModifiedTime(const std::string &path, unsigned long long time)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; tv_sec is ignored beside UTIME_OMIT.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(time / 1000000000ULL);
    times[1].tv_nsec = static_cast<long>(time % 1000000000ULL);
    return utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

static void RemoveNativeTree(const std::string &path)
{
    struct stat status;
    // lstat and not stat, so that a symbolic link is itself unlinked and the tree it points to
    // stays whole.
    if (lstat(path.c_str(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode)) {
        chmod(path.c_str(), 0755);  // a test's read-only folder too
        // The names are read in full before the first removal, and the contents go first because
        // rmdir takes empty folders only.
        for (const std::string &name : ListNativeFolder(path))
            RemoveNativeTree(path + "/" + name);
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

void RemoveTree(const std::string &path)
{
    RemoveNativeTree(NativePath(path));
}

size_t SystemPathLimit()
{
    return PATH_MAX;
}

const char ReadOnlyIgnored[] = "this user may write read-only files (run as root)";

bool MakeReadOnly(const std::string &path)
{
    std::string native = NativePath(path);
    if (chmod(native.c_str(), 0444) != 0)
        return false;
    // Root passes this check whatever the mode bits say, so the mark alone would not make a write
    // fail; the file then gets its write bit back and the caller hears false.
    if (access(native.c_str(), W_OK) != 0)
        return true;
    chmod(native.c_str(), 0644);
    return false;
}

bool MakeUnixSymlink(const std::string &target, const std::string &path)
{
    // The target is stored as given, being a Unix path already, and need not exist; path alone is
    // in the tests' spelling.
    return symlink(target.c_str(), NativePath(path).c_str()) == 0;
}
