// Many random module names through the real DLL in one process: each must be
// written exactly or refused with the warning box and nothing else changed.
// Every other name holds only bytes a file name may hold. Prints its counts
// and the start value that replays the same names:
//   random_names [--start N] [--count N]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>

#include "plugin_run.h"
#include "registry.h"
#include "scratch.h"
#include "skeleton.h"

static const int Module = 21;
static const char RootKey[] = "Software\\QuimbralTests\\random_names";
static const std::string PluginKey = std::string(RootKey) + "\\quimbral";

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
        if (files.size() == 2 && sourceComplete && ReadFileBytes(headerName) == ExpectedHeader(name))
            return Written;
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
    printf("random names: start %lu, %d names\n", startValue, count);
    fflush(stdout);
    SetUnhandledExceptionFilter(ReportCrash);

    LoadedPlugin plugin;
    std::string reason;
    if (!LoadPlugin(&plugin, &reason)) {
        printf("random names: %s\n", reason.c_str());
        return 2;
    }
    CreateDirectoryA("scratch", nullptr);
    std::string folder = "scratch\\random_names";
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
    DeleteKeyTree(RootKey);
    ResetFakeHost();
    PluginStartupInfo info = MakeStartupInfo(Module, RootKey);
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
        int stored = LoadStoredKind(PluginKey);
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
    DeleteKeyTree(RootKey);
    printf("random names: written %d, refused %d, wrong %d, crashed 0 (replay with --start %lu)\n",
           outcomes[Written], outcomes[Refused], outcomes[Wrong], startValue);
    return outcomes[Wrong] == 0 ? 0 : 1;
}
