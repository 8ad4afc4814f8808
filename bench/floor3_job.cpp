#include "floor3_job.h"

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "module_files.h"

// One file of the module: its wide name and its bytes on disk.
struct WideFile {
    std::wstring name;
    std::string bytes;
};

// The names placed below the panel's folder, as the plugin places them.
static WideFile Files[2];

// The text files the options name (the licence, the templates) as the
// plugin is given them, their sizes, and a buffer as large as the plugin's:
// the most a text may take, and one byte more to tell a larger file.
struct TextFile {
    std::wstring name;
    size_t size;
};
static std::vector<TextFile> TextFiles;
static char TextBytes[64 * 1024 + 1];

static std::wstring Wide(const char *ascii)
{
    return std::wstring(ascii, ascii + strlen(ascii));
}

void PrepareFloor3Job()
{
    wchar_t panelFolder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, panelFolder);
    std::wstring folder = length && length < MAX_PATH ? std::wstring(panelFolder) + L"\\" : L"";
    Files[0] = {folder + Wide(BenchSourceName), ExpectedSourceBytes()};
    Files[1] = {folder + Wide(BenchHeaderName), ExpectedHeaderBytes()};
}

void PrepareFloor3Text(const std::wstring &fileName, size_t size)
{
    TextFiles.push_back(TextFile{fileName, size});
}

// As the plugin reads it: opened as a file others may read and write, read
// until the system has no more (the end is known only then), closed.
// Opening is what says whether the file is there: a folder does not open
// as a file.
static bool ReadText(const TextFile &text)
{
    HANDLE file = CreateFileW(text.name.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    size_t size = 0;
    bool ok = true;
    while (size < sizeof(TextBytes)) {
        DWORD got = 0;
        if (!ReadFile(file, TextBytes + size, static_cast<DWORD>(sizeof(TextBytes) - size), &got,
                      nullptr)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        size += got;
    }
    return CloseHandle(file) && ok && size == text.size;
}

// Each text file, and the day, for the placeholders the year and date
// stand for.
static bool ReadTexts()
{
    bool ok = true;
    for (const TextFile &text : TextFiles)
        ok = ReadText(text) && ok;
    SYSTEMTIME today;
    GetLocalTime(&today);
    return ok;
}

// True when neither file is there, as the plugin's question needs to know.
static bool CheckFiles()
{
    bool none = true;
    for (const WideFile &file : Files)
        none = GetFileAttributesW(file.name.c_str()) == INVALID_FILE_ATTRIBUTES && none;
    return none;
}

// As the plugin opens a file it has found not there: a new file others may
// read. A file opened to be replaced or with no sharing takes the server
// another way, and the floor would not be the same job.
static bool WriteWithOneCall(const wchar_t *name, const std::string &bytes, bool replacing)
{
    HANDLE handle = replacing ? CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr)
                              : CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                        nullptr);
    return CloseHandle(handle) && ok && written == bytes.size();
}

static bool WriteFloorFile(const WideFile &file, const Floor3Steps &steps)
{
    if (!steps.fullPaths)
        return WriteWithOneCall(file.name.c_str(), file.bytes, steps.replacing);
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(file.name.c_str(), MAX_PATH, full, nullptr);
    return length && length < MAX_PATH && WriteWithOneCall(full, file.bytes, steps.replacing);
}

// True when a search finds the file under its own name.
static bool SearchFile(const WideFile &file)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(file.name.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return file.name.compare(file.name.size() - wcslen(found.cFileName), std::wstring::npos,
                             found.cFileName) == 0;
}

// How long each name is, in full, as judging a name needs to know: one
// that would not fit makes no file.
static bool JudgeNames()
{
    bool ok = true;
    for (const WideFile &file : Files) {
        wchar_t full[MAX_PATH];
        DWORD length = GetFullPathNameW(file.name.c_str(), MAX_PATH, full, nullptr);
        ok = length && length < MAX_PATH && ok;
    }
    return ok;
}

bool RunFloor3Job(const Floor3Steps &steps)
{
    bool ok = true;
    if (steps.judgesInDialog)
        ok = JudgeNames() && JudgeNames() && ok;
    if (steps.readTexts)
        ok = ReadTexts() && ok;
    if (steps.checkFiles)
        ok = CheckFiles() && ok;
    for (const WideFile &file : Files) {
        if (steps.writeFiles)
            ok = WriteFloorFile(file, steps) && ok;
        if (steps.searchFiles)
            ok = SearchFile(file) && ok;
    }
    return ok;
}
