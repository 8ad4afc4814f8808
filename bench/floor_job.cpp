#include "floor_job.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "module_files.h"

static const char ModuleTypeValue[] = "ModuleType";

// One file of the module, in every form a FileWay needs.
struct FileBytes {
    const char *name;
    std::vector<std::string> pieces;  // LF line ends, as the plugin's pieces
    std::string text;                 // the pieces joined
    std::string bytes;                // the text with CR LF, as on disk
};

static std::string SettingsKey;
static FileBytes Files[2];

static void PrepareFile(FileBytes &file, const char *name, std::vector<std::string> pieces)
{
    file.name = name;
    file.pieces = std::move(pieces);
    file.text = JoinPieces(file.pieces);
    file.bytes = WithCrLf(file.text);
}

void PrepareFloorJob(const char *rootKey)
{
    SettingsKey = std::string(rootKey) + "\\quimbral";
    PrepareFile(Files[0], BenchSourceName, SourcePieces(BenchModuleName));
    PrepareFile(Files[1], BenchHeaderName, HeaderPieces(BenchModuleName));
}

static bool ReadSetting()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD value = 0, size = sizeof(value);
    LONG status = RegQueryValueExA(key, ModuleTypeValue, nullptr, nullptr,
                                   reinterpret_cast<BYTE *>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

static bool WriteSetting()
{
    HKEY key;
    DWORD disposition;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey.c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        return false;
    DWORD value = 1;
    LONG status = RegSetValueExA(key, ModuleTypeValue, 0, REG_DWORD,
                                 reinterpret_cast<const BYTE *>(&value), sizeof(value));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// True when neither file is there, as the plugin's question needs to know.
static bool CheckFiles()
{
    bool none = true;
    for (const FileBytes &file : Files)
        none = GetFileAttributesA(file.name) == INVALID_FILE_ATTRIBUTES && none;
    return none;
}

// As the plugin opens a file it has found not there: by its full path, as a
// new file others may read. A file opened to be replaced or with no sharing
// takes the server another way, and the floor would not be the same job.
static bool WriteWithOneCall(const FileBytes &file)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(file.name, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return false;
    HANDLE handle = CreateFileA(full, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(handle, file.bytes.data(), static_cast<DWORD>(file.bytes.size()),
                        &written, nullptr);
    return CloseHandle(handle) && ok && written == file.bytes.size();
}

static bool WriteStdioPieces(const FileBytes &file)
{
    FILE *stream = fopen(file.name, "wt");
    if (!stream)
        return false;
    bool ok = true;
    for (const std::string &piece : file.pieces)
        ok = fputs(piece.c_str(), stream) >= 0 && ok;
    ok = fflush(stream) == 0 && ok;
    return fclose(stream) == 0 && ok;
}

static bool WriteStdioText(const FileBytes &file)
{
    FILE *stream = fopen(file.name, "wt");
    if (!stream)
        return false;
    bool ok = fputs(file.text.c_str(), stream) >= 0;
    ok = fflush(stream) == 0 && ok;
    return fclose(stream) == 0 && ok;
}

static bool WriteStdioBinary(const FileBytes &file)
{
    FILE *stream = fopen(file.name, "wb");
    if (!stream)
        return false;
    bool ok = fwrite(file.bytes.data(), 1, file.bytes.size(), stream) == file.bytes.size();
    return fclose(stream) == 0 && ok;
}

static bool WriteFileWay(const FileBytes &file, FileWay way)
{
    switch (way) {
    case OneWriteFile:
        return WriteWithOneCall(file);
    case StdioPerPiece:
        return WriteStdioPieces(file);
    case StdioOneFputs:
        return WriteStdioText(file);
    case StdioBinary:
        return WriteStdioBinary(file);
    case NoFiles:
        break;
    }
    return true;
}

// True when a search finds the file under its own name.
static bool SearchFile(const FileBytes &file)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(file.name, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return strcmp(found.cFileName, file.name) == 0;
}

bool RunFloorJob(const FloorSteps &steps)
{
    bool ok = true;
    if (steps.readSetting)
        ok = ReadSetting() && ok;
    if (steps.writeSetting)
        ok = WriteSetting() && ok;
    if (steps.checkFiles)
        ok = CheckFiles() && ok;
    for (const FileBytes &file : Files) {
        ok = WriteFileWay(file, steps.files) && ok;
        if (steps.searchFiles)
            ok = SearchFile(file) && ok;
    }
    return ok;
}
