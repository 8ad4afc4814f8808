/*
 * Takes one build of the plugin through the whole bench. The arguments are parsed first, then the
 * loads are timed, and after that the command and the floor's jobs run inside a scratch folder.
 * The steps that differ between builds are reached through the function pointers of BenchedPlugin.
 * The current directory is shared state: it is the scratch folder from EnterScratchFolder to
 * LeaveScratchFolder, so the DLL paths are made absolute before that.
 */
#include "bench_run.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench_tables.h"
#include "load_cost.h"
#include "module_files.h"

static const char ScratchFolder[] = "bench-scratch";

struct Options {
    std::string pluginPath;
    std::string emptyPath;
    int runs = 2000;
    int loads = 2000;
    bool detail = false;
};

// GetFullPathNameA returns the size it needs when the buffer is too small, so a length of
// sizeof(buffer) or more means nothing usable was written, and the path is kept as given.
static std::string FullPath(const char *path)
{
    char buffer[MAX_PATH];
    DWORD length = GetFullPathNameA(path, sizeof(buffer), buffer, nullptr);
    return length && length < sizeof(buffer) ? std::string(buffer, length) : std::string(path);
}

static bool ParseCount(const char *text, int *count)
{
    char *end;
    long value = strtol(text, &end, 10);
    // Trailing characters leave end short of the terminator, so "20x" is refused. An empty text
    // parses as 0 and fails the lower bound; a number too large for long is clamped by strtol and
    // fails the upper one.
    if (*end || value < 1 || value > 10000000)
        return false;
    *count = static_cast<int>(value);
    return true;
}

static bool ParseOptions(int argc, char **argv, Options *options)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but stands last falls through to the test for '-' below and
        // is refused.
        bool hasValue = i + 1 < argc;
        if (!strcmp(argv[i], "--runs") && hasValue) {
            if (!ParseCount(argv[++i], &options->runs))
                return false;
        } else if (!strcmp(argv[i], "--loads") && hasValue) {
            if (!ParseCount(argv[++i], &options->loads))
                return false;
        } else if (!strcmp(argv[i], "--detail")) {
            options->detail = true;
        } else if (argv[i][0] == '-') {
            return false;
        } else {
            paths.push_back(FullPath(argv[i]));
        }
    }
    if (paths.size() != 2)
        return false;
    options->pluginPath = paths[0];
    options->emptyPath = paths[1];
    return true;
}

static long FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long>(data.nFileSizeLow);
}

static bool EnterScratchFolder()
{
    // Fails when the folder is already there, which does no harm: the change of directory decides.
    CreateDirectoryA(ScratchFolder, nullptr);
    return SetCurrentDirectoryA(ScratchFolder) != 0;
}

static void LeaveScratchFolder()
{
    // The files go first and the directory is left next, because RemoveDirectoryA removes only an
    // empty folder that is not in use.
    RemoveModuleFiles();
    SetCurrentDirectoryA("..");
    RemoveDirectoryA(ScratchFolder);
}

// The plugin's row first, the floor's second: the ratio is of these two.
static std::vector<Job> MakeJobs(const BenchedPlugin &plugin, bool detail)
{
    std::vector<Job> jobs;
    Job command;
    command.name = plugin.commandRow;
    // Holds a reference, so plugin must outlive the jobs. runCommand reports nothing, hence the
    // constant true; failures of this job come from the file check and wentRight.
    command.run = [&plugin] {
        plugin.runCommand();
        return true;
    };
    command.writesFiles = true;
    command.wentRight = plugin.lastRunRight;
    jobs.push_back(command);
    for (const Job &job : plugin.floorJobs(detail))
        jobs.push_back(job);
    return jobs;
}

// The command runs, with the plugin loaded once as a host keeps it; the
// count of runs gone wrong, or -1 when the plugin does not load.
static int BenchCommand(const BenchedPlugin &plugin, const Options &options)
{
    HMODULE module = plugin.start(options.pluginPath.c_str());
    if (!module) {
        fprintf(stderr, "bench: cannot load %s\n", options.pluginPath.c_str());
        return -1;
    }
    // Cleared after start, so that the calls made while starting are not counted as the command's.
    plugin.clearServiceCalls();
    std::vector<Job> jobs = MakeJobs(plugin, options.detail);
    RunRounds(jobs, options.runs);
    FreeLibrary(module);
    return PrintJobs(plugin, jobs, options.runs);
}

int RunBench(const BenchedPlugin &plugin, int argc, char **argv)
{
    // The host's setting: every file call takes OEM names.
    SetFileApisToOEM();
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        fprintf(stderr, "usage: %s PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]\n",
                plugin.program);
        return 2;
    }
    // Loads first, while nothing holds the plugin.
    std::string importsPath = options.emptyPath.substr(0, options.emptyPath.rfind('\\') + 1) +
                              plugin.importsDllName;
    // Stays zeroed when commandOnly is set, so its failures add nothing to the exit status.
    LoadFigures loads = {};
    if (!plugin.commandOnly)
        loads = MeasureLoads(plugin, options.pluginPath.c_str(), options.emptyPath.c_str(),
                             importsPath.c_str(), options.loads);
    plugin.cleanUp();
    if (!EnterScratchFolder()) {
        fprintf(stderr, "bench: cannot enter %s\n", ScratchFolder);
        return 2;
    }
    plugin.prepareFloor();
    int wrong = BenchCommand(plugin, options);
    LeaveScratchFolder();
    plugin.cleanUp();
    // Tested only after the cleaning up, so that a plugin that did not load still has its scratch
    // folder removed.
    if (wrong < 0)
        return 2;
    if (!plugin.commandOnly)
        PrintLoads(plugin, loads, options.loads);
    printf("Size: plugin DLL %ld bytes, empty DLL %ld bytes\n", FileSize(options.pluginPath),
           FileSize(options.emptyPath));
    return wrong || loads.failures ? 1 : 0;
}
