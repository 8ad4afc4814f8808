// Many random module names through the real DLL in one process, with the file
// functions in the OEM code page as in the host: each must be written exactly,
// under the very letters its bytes stand for in that code page, or refused
// with the warning box and nothing else changed. Every other name holds only
// bytes a file name may hold. Prints its counts and the start value that
// replays the same names (the code page is the Wine locale's):
//   random_names [--start N] [--count N]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>

#include "plugin_run.h"
#include "registry.h"
#include "scratch.h"
#include "skeleton.h"

static const int Module = 21;

static unsigned long startValue;
static int currentName = -1;

// One line for a crash, with what replays it; the process then ends.
static LONG WINAPI ReportCrash(EXCEPTION_POINTERS *exception)
{
    printf("random names: crashed at name %d, exception 0x%08lx (replay with --start %lu)\n",
           currentName, exception->ExceptionRecord->ExceptionCode, startValue);
    printf("random names: wrong 0, crashed 1\n");
    fflush(stdout);
    ExitProcess(3);
}

// Any bytes but the path separators, of any length a name field holds.
static std::string RandomName(std::mt19937 &random)
{
    std::string name(random() % 512, ' ');
    for (char &c : name) {
        do
            c = static_cast<char>(1 + random() % 255);
        while (c == '\\' || c == '/' || c == ':');
    }
    return name;
}

// Only bytes a file name may hold, short enough for one: most of these
// must be written, so the written path is tried as often as the refusals.
static std::string RandomFileName(std::mt19937 &random)
{
    static const char refused[] = "\\/:<>\"|?*";
    std::string name(random() % 240, ' ');
    for (char &c : name) {
        do
            c = static_cast<char>(0x20 + random() % 0xE0);
        while (strchr(refused, c));
    }
    return name;
}

static std::string Printable(const std::string &name)
{
    std::string shown;
    char hex[8];
    for (unsigned char c : name) {
        snprintf(hex, sizeof(hex), c >= 0x20 && c < 0x7F && c != '\\' ? "%c" : "\\x%02x", c);
        shown += hex;
    }
    return shown;
}

// The name's letters in the OEM code page, as UTF-16.
static std::wstring OemLetters(const std::string &name)
{
    std::wstring letters(name.size(), L'\0');
    int length = MultiByteToWideChar(CP_OEMCP, 0, name.data(), static_cast<int>(name.size()),
                                     &letters[0], static_cast<int>(letters.size()));
    letters.resize(length > 0 ? length : 0);
    return letters;
}

// The current folder's names as the file system shows them, sorted.
static std::vector<std::wstring> ListFolderLetters()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"*", &found);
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

// True when the two files stand on disk under the letters of their names.
static bool ListedUnderTheirLetters(const std::string &sourceName, const std::string &headerName)
{
    std::vector<std::wstring> expected = {OemLetters(sourceName), OemLetters(headerName)};
    std::sort(expected.begin(), expected.end());
    return ListFolderLetters() == expected;
}

enum Outcome { Written, Refused, Wrong };

// Judges what one run left in the (empty before) current folder.
static Outcome Judge(const std::string &name, int kind, std::string *why)
{
    const FakeHost &host = TheFakeHost();
    std::string sourceName = name + (kind == 0 ? ".c" : ".cpp");
    std::string headerName = name + ".h";
    std::vector<std::string> files = ListFolder(".");
    bool sourceComplete = ReadFileBytes(sourceName) == ExpectedSource(name);
    if (host.messages.empty()) {
        if (files.size() == 2 && sourceComplete && ReadFileBytes(headerName) == ExpectedHeader(name)) {
            if (ListedUnderTheirLetters(sourceName, headerName))
                return Written;
            *why = "written, but not under the letters of the name";
            return Wrong;
        }
        *why = "no box, but " + std::to_string(files.size()) + " files and not the skeleton";
        return Wrong;
    }
    if (host.messages.size() != 1 || !IsWarningBox(host.messages[0], Module)) {
        *why = std::to_string(host.messages.size()) + " boxes, not the one warning box";
        return Wrong;
    }
    // After a header failure the complete source stays; nothing else may.
    if (files.empty() || (files.size() == 1 && sourceComplete))
        return Refused;
    *why = "warning box, but " + std::to_string(files.size()) + " files left";
    return Wrong;
}

int main(int argc, char **argv)
{
    startValue = GetTickCount() ^ (GetCurrentProcessId() << 16);
    int count = 20000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--start") == 0)
            startValue = strtoul(argv[i + 1], nullptr, 10);
        else if (strcmp(argv[i], "--count") == 0)
            count = atoi(argv[i + 1]);
    }
    SetFileApisToOEM();
    printf("random names: start %lu, %d names, code page %u\n", startValue, count, GetOEMCP());
    fflush(stdout);
    SetUnhandledExceptionFilter(ReportCrash);

    LoadedPlugin plugin;
    std::string reason;
    if (!LoadPlugin(&plugin, &reason)) {
        printf("random names: %s\n", reason.c_str());
        return 2;
    }
    CreateDirectoryA("scratch", nullptr);
    // A folder and key per code page, so that the runs in each may overlap.
    std::string suffix = std::to_string(GetOEMCP());
    std::string folder = "scratch\\random_names_" + suffix;
    std::string rootKey = "Software\\QuimbralTests\\random_names_" + suffix;
    std::string pluginKey = rootKey + "\\quimbral";
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
    DeleteKeyTree(rootKey.c_str());
    ResetFakeHost();
    PluginStartupInfo info = MakeStartupInfo(Module, rootKey.c_str());
    plugin.SetStartupInfo(&info);

    std::mt19937 random(startValue);
    int outcomes[3] = {0, 0, 0};
    for (currentName = 0; currentName < count; ++currentName) {
        std::string name = currentName % 2 ? RandomFileName(random) : RandomName(random);
        int kind = static_cast<int>(random() % 2);
        FakeHost &host = TheFakeHost();
        host.messages.clear();
        host.dialogs.clear();
        host.textRequests.clear();
        host.answerDialog = ConfirmDialog(name, kind == 0 ? 3 : 4);
        plugin.OpenPlugin(OPEN_PLUGINSMENU, 0);

        std::string why;
        Outcome outcome = Judge(name, kind, &why);
        int stored = LoadStoredKind(pluginKey);
        if (outcome != Wrong && stored != kind) {
            outcome = Wrong;
            why = "stored kind " + std::to_string(stored);
        }
        ++outcomes[outcome];
        if (outcome == Wrong) {
            printf("random names: wrong at name %d (%s): \"%s\"\n", currentName, why.c_str(),
                   Printable(name).c_str());
            for (const std::string &file : ListFolder("."))
                printf("random names:   left \"%s\" (%zu bytes)\n", Printable(file).c_str(),
                       ReadFileBytes(file).size());
        }
        RemoveTree(".");
        if (!ListFolder(".").empty()) {
            printf("random names: name %d left files that cannot be removed: \"%s\"\n", currentName,
                   Printable(name).c_str());
            ++outcomes[Wrong];
            break;
        }
    }
    UnloadPlugin(&plugin);
    DeleteKeyTree(rootKey.c_str());
    printf("random names: written %d, refused %d, wrong %d, crashed 0 (replay with --start %lu)\n",
           outcomes[Written], outcomes[Refused], outcomes[Wrong], startValue);
    return outcomes[Wrong] == 0 ? 0 : 1;
}
