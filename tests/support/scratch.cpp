/*
 * Runs each test inside a fresh folder of its own and gives it file helpers that work on the
 * system's calls. SetUp remembers the current folder and enters the new one, so relative paths in
 * a test land there; TearDown goes back and removes it. Removal lists folders both in UTF-16 and
 * in the file functions' code page, and falls back on a Unix program for links. Programs started
 * that way are not waited for directly: their effect is polled for in the folder listing.
 */
#include "scratch.h"

#include <windows.h>

#include <algorithm>

static void RemoveUnixLink(const std::string &path);

static std::string CurrentFolder()
{
    char buffer[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof(buffer), buffer);
    return std::string(buffer, length);
}

void ScratchTest::SetUp()
{
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    previousFolder = CurrentFolder();
    // The result is ignored because the parent folder usually exists already from an earlier test.
    CreateDirectoryA("scratch", nullptr);
    folder = previousFolder + "\\scratch\\" + name;
    // Clears what a failed earlier run kept; CreateDirectoryA would fail on an existing folder.
    RemoveTree(folder);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
}

void ScratchTest::TearDown()
{
    // Must come before the removal, since Windows does not remove a process's current folder.
    SetCurrentDirectoryA(previousFolder.c_str());
    // A failed test keeps its folder for a look.
    if (!HasFailure())
        RemoveTree(folder);
}

// A path as the file functions read it, in UTF-16.
static std::wstring FileLetters(const std::string &path)
{
    // One UTF-16 unit per byte plus the terminator is always enough, as no byte yields more than
    // one unit.
    std::wstring letters(path.size() + 1, L'\0');
    int length = MultiByteToWideChar(AreFileApisANSI() ? CP_ACP : CP_OEMCP, 0, path.c_str(), -1,
                                     &letters[0], static_cast<int>(letters.size()));
    // The returned length counts the terminator: "a.c" gives 4 and is cut to 3 letters. A failed
    // conversion gives 0 and an empty string.
    letters.resize(length > 0 ? length - 1 : 0);
    return letters;
}

// Through the system's calls, not the C runtime's streams: those take names
// in the ANSI code page even when the file functions are switched to OEM.
std::string ReadFileBytes(const std::wstring &path)
{
    // Sharing for writing lets a file be read while another handle still has it open for writing.
    // A file that cannot be opened reads as empty, just like one of no bytes.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes;
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, which ends the loop.
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

std::string ReadFileBytes(const std::string &path)
{
    return ReadFileBytes(FileLetters(path));
}

void WriteFileBytes(const std::string &path, const std::string &bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool MakeFolder(const std::string &path)
{
    return CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool FileExists(const std::string &path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so a missing path has to be told apart before the
    // directory bit means anything.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string &path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListFolder(const std::string &path)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    // A folder that cannot be listed gives the same empty list as an empty folder.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search order depends on the file system; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::wstring> ListFolder(const std::wstring &path)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes the files of a folder, also those whose names the code page of the
// file functions cannot spell.
static void RemoveFilesOfAnyLetters(const std::string &path)
{
    std::wstring folder = FileLetters(path);
    for (const std::wstring &name : ListFolder(folder)) {
        std::wstring child = folder + L"\\" + name;
        DWORD attributes = GetFileAttributesW(child.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            // DeleteFileW refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(child.c_str());
        }
    }
}

void RemoveTree(const std::string &path)
{
    // Goes first, so that the pass below meets only folders and what could not be deleted here.
    RemoveFilesOfAnyLetters(path);
    for (const std::string &name : ListFolder(path)) {
        std::string child = path + "\\" + name;
        DWORD attributes = GetFileAttributesA(child.c_str());
        // A reparse point is not entered, or the files of the folder it leads to would be deleted
        // too.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            RemoveTree(child);
        } else {
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            // What DeleteFileA cannot remove is handed to the Unix side as a link.
            if (!DeleteFileA(child.c_str()))
                RemoveUnixLink(child);
        }
    }
    // Works only on an empty folder, hence after all the children.
    RemoveDirectoryA(path.c_str());
}

size_t SystemPathLimit()
{
    // MAX_PATH is 260 and counts the terminating null, leaving 259 characters for a path.
    return MAX_PATH;
}

const char ReadOnlyIgnored[] = "this user may write read-only files (Wine run as root)";

bool MakeReadOnly(const std::string &path)
{
    if (!SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY))
        return false;
    // The attribute alone proves nothing for a privileged user, so an open for writing is tried.
    // If it succeeds the attribute is taken off again and the result is false.
    HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(probe);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return false;
}

bool EnterFolder(const std::string &path)
{
    return SetCurrentDirectoryA(path.c_str()) != 0;
}

unsigned long long ModifiedTime(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32. High 1 and
    // low 5 give 4294967301; 0 stands for a file that cannot be queried.
    return static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32 |
           data.ftLastWriteTime.dwLowDateTime;
}

bool SetModifiedTime(const std::string &path, unsigned long long time)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Splits the number back into the halves ModifiedTime joined, low half first as FILETIME
    // orders them.
    FILETIME written = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    // The null arguments leave the creation and access times as they were.
    bool set = SetFileTime(file, nullptr, nullptr, &written) != 0;
    CloseHandle(file);
    return set;
}

void *LockFileExclusively(const std::string &path)
{
    // Share mode 0 makes other opens for reading, writing or deleting fail until the caller closes
    // the handle. Failure is INVALID_HANDLE_VALUE, not null.
    return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// A Windows path as the Unix programs see it: relative paths stay as they
// are, drive Z: is the Unix root.
static std::string UnixPath(const std::string &path)
{
    std::string unix = path.compare(0, 2, "Z:") == 0 ? path.substr(2) : path;
    for (char &c : unix)
        if (c == '\\')
            c = '/';
    // The quotes keep a name with spaces one argument: Z:\tmp\a b becomes "/tmp/a b".
    return "\"" + unix + "\"";
}

// Starts a Unix program with its arguments (Wine runs ELF files natively).
// Wine hands back neither a handle that waits for it nor its exit code, so
// the caller looks for the program's effect.
static bool StartUnixProgram(const char *program, const std::string &arguments)
{
    std::string command = std::string(program) + " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable command line, so it gets a copy ending in a null.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    std::string windowsPath = std::string("Z:") + program;
    for (char &c : windowsPath)
        if (c == '/')
            c = '\\';
    if (!CreateProcessA(windowsPath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // True means only that the program was started, not that it succeeded.
    return true;
}

// Waits up to ten seconds for a name to appear in (or leave) its folder.
static bool WaitForName(const std::string &path, bool present)
{
    std::string folder = ".", name = path;
    // Without a backslash the name is looked for in the current folder; sub\link is split into sub
    // and link.
    size_t slash = path.find_last_of('\\');
    if (slash != std::string::npos) {
        folder = path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    // 1000 rounds of 10 ms make the ten seconds, not counting the listings themselves.
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::string> names = ListFolder(folder);
        if ((std::find(names.begin(), names.end(), name) != names.end()) == present)
            return true;
        Sleep(10);
    }
    return false;
}

bool MakeUnixSymlink(const std::string &target, const std::string &path)
{
    // The target reaches ln as given, neither converted nor quoted, so it must be spelled the Unix
    // way and without spaces.
    return StartUnixProgram("/bin/ln", "-s " + target + " " + UnixPath(path)) &&
           WaitForName(path, true);
}

static void RemoveUnixLink(const std::string &path)
{
    // Waiting matters to RemoveTree, whose RemoveDirectoryA fails while the link is still there.
    if (StartUnixProgram("/bin/rm", "-f " + UnixPath(path)))
        WaitForName(path, false);
}
