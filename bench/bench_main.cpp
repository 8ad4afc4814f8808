// The benchmark: the plugin's create-module command, run through OpenPlugin
// by a host that answers the dialog at once, against the floor (the bare
// system calls of the same job), both in this one process and interleaved
// run by run, so that the machine's noise falls on both alike. Then the
// plugin's load against an empty DLL's, and the DLL's size.
//
//   bench_host PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]
//
// --detail adds floors with other ways of writing the files and the job's
// steps alone, to show where the time goes. Exit status 1 when any run went
// wrong (a file not as the skeleton says, a system call failed, a box shown),
// 2 on bad arguments or a DLL that does not load; never for a timing.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "clock.h"
#include "floor_job.h"
#include "load_cost.h"
#include "module_files.h"
#include "plugin_host.h"
#include "samples.h"

static const char ScratchFolder[] = "bench-scratch";

struct Options {
    std::string pluginPath;
    std::string emptyPath;
    int runs = 2000;
    int loads = 2000;
    bool detail = false;
};

struct Job {
    const char *name;
    bool isPlugin;      // the plugin's command; else the floor's steps
    FloorSteps steps;
    std::vector<double> samples;
    int failures = 0;
};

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
    if (*end || value < 1 || value > 10000000)
        return false;
    *count = static_cast<int>(value);
    return true;
}

static bool ParseOptions(int argc, char **argv, Options *options)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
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

static Job FloorJob(const char *name, bool read, bool write, bool check, FileWay files,
                    bool search = false)
{
    Job job;
    job.name = name;
    job.isPlugin = false;
    job.steps = {read, write, check, files, search};
    return job;
}

static Job PluginJob()
{
    Job job = FloorJob("plugin: OpenPlugin", false, false, false, NoFiles);
    job.isPlugin = true;
    return job;
}

// The plugin first, the floor second: the ratio is of these two.
static std::vector<Job> MakeJobs(bool detail)
{
    std::vector<Job> jobs;
    jobs.push_back(PluginJob());
    jobs.push_back(FloorJob("floor", true, true, true, OneWriteFile));
    jobs.push_back(FloorJob("floor without the check", true, true, false, OneWriteFile));
    if (!detail)
        return jobs;
    jobs.push_back(FloorJob("floor, stdio fputs per piece", true, true, true, StdioPerPiece));
    jobs.push_back(FloorJob("floor, stdio one fputs", true, true, true, StdioOneFputs));
    jobs.push_back(FloorJob("floor, stdio binary fwrite", true, true, true, StdioBinary));
    jobs.push_back(FloorJob("floor, a search per file", true, true, true, OneWriteFile, true));
    jobs.push_back(FloorJob("registry read alone", true, false, false, NoFiles));
    jobs.push_back(FloorJob("registry write alone", false, true, false, NoFiles));
    jobs.push_back(FloorJob("check alone", false, false, true, NoFiles));
    jobs.push_back(FloorJob("files alone, WriteFile", false, false, false, OneWriteFile));
    jobs.push_back(FloorJob("files alone, stdio per piece", false, false, false, StdioPerPiece));
    jobs.push_back(FloorJob("files alone, a search per file", false, false, false, OneWriteFile,
                            true));
    return jobs;
}

// Times one run of a job into a clean folder; the check of the files and
// their removal come after the time is taken.
static void RunJobOnce(Job &job, const LoadedPlugin &plugin, bool keep)
{
    int messagesBefore = PluginServiceCalls.message;
    LONGLONG start = ReadClock();
    bool ok = true;
    if (job.isPlugin)
        RunPluginCommand(plugin);
    else
        ok = RunFloorJob(job.steps);
    LONGLONG end = ReadClock();
    if (job.isPlugin || job.steps.files != NoFiles)
        ok = ModuleFilesMatch() && ok;
    ok = PluginServiceCalls.message == messagesBefore && ok;
    RemoveModuleFiles();
    if (!keep)
        return;
    job.samples.push_back(ElapsedMicroseconds(start, end));
    if (!ok)
        ++job.failures;
}

// Every job once per round, the round's first job moving on by one each
// round; the first rounds warm up and are not kept.
static void RunRounds(std::vector<Job> &jobs, const LoadedPlugin &plugin, int runs)
{
    const int warmUp = 50;
    for (int round = 0; round < warmUp + runs; ++round) {
        for (size_t k = 0; k < jobs.size(); ++k)
            RunJobOnce(jobs[(round + k) % jobs.size()], plugin, round >= warmUp);
    }
}

static void PrintSummaryRow(const char *name, const Summary &summary)
{
    printf("  %-42s %9.1f %9.1f %9.1f", name, summary.median, summary.p90, summary.minimum);
}

static double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// Prints the table of the command runs; returns the count of runs gone wrong.
static int PrintJobs(const std::vector<Job> &jobs, int runs)
{
    printf("The command, %d runs of each job, interleaved (microseconds):\n", runs);
    printf("  %-42s %9s %9s %9s  %s\n", "job", "median", "p90", "min", "wrong");
    int wrong = 0;
    std::vector<Summary> summaries;
    for (const Job &job : jobs) {
        summaries.push_back(Summarize(job.samples));
        PrintSummaryRow(job.name, summaries.back());
        printf("  %d\n", job.failures);
        wrong += job.failures;
    }
    printf("  ratio plugin / floor (medians):               %.3f   goal <= 1.03\n",
           Ratio(summaries[0].median, summaries[1].median));
    printf("  ratio plugin / floor without the check:       %.3f\n",
           Ratio(summaries[0].median, summaries[2].median));
    printf("  host services called: Dialog %d, Message %d, GetMsg %d\n",
           PluginServiceCalls.dialog, PluginServiceCalls.message, PluginServiceCalls.getMsg);
    return wrong;
}

static void PrintLoads(const LoadFigures &figures, int cycles)
{
    printf("Loading, %d cycles of each, interleaved (microseconds):\n", cycles);
    printf("  %-42s %9s %9s %9s\n", "cycle", "median", "p90", "min");
    PrintSummaryRow("empty DLL: LoadLibrary", figures.emptyLoad);
    printf("\n");
    PrintSummaryRow("empty DLL with the plugin's imports", figures.importsLoad);
    printf("\n");
    PrintSummaryRow("plugin: LoadLibrary", figures.pluginLoad);
    printf("\n");
    PrintSummaryRow("plugin: load+SetStartupInfo+GetPluginInfo", figures.pluginStart);
    printf("\n");
    printf("  ratio plugin start / empty DLL load:          %.3f   goal <= 1.05\n",
           Ratio(figures.pluginStart.median, figures.emptyLoad.median));
    printf("  ratio plugin start / the imports alone:       %.3f\n",
           Ratio(figures.pluginStart.median, figures.importsLoad.median));
    if (figures.failures)
        printf("  failed loads: %d\n", figures.failures);
}

static long FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long>(data.nFileSizeLow);
}

// The bench's own keys, removed before and after, the deepest first.
static void RemoveBenchKeys()
{
    const std::string plugins = BenchRootKey;
    const std::string keys[] = {plugins + "\\quimbral", plugins, "Software\\QuimbralBench"};
    for (const std::string &key : keys)
        RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

static bool EnterScratchFolder()
{
    CreateDirectoryA(ScratchFolder, nullptr);
    return SetCurrentDirectoryA(ScratchFolder) != 0;
}

static void LeaveScratchFolder()
{
    RemoveModuleFiles();
    SetCurrentDirectoryA("..");
    RemoveDirectoryA(ScratchFolder);
}

// The command runs, with the plugin loaded once as a host keeps it.
static int BenchCommand(const Options &options)
{
    LoadedPlugin plugin;
    if (!LoadPlugin(options.pluginPath.c_str(), &plugin)) {
        fprintf(stderr, "bench: cannot load %s\n", options.pluginPath.c_str());
        return -1;
    }
    StartPlugin(plugin);
    PluginServiceCalls = ServiceCalls();
    std::vector<Job> jobs = MakeJobs(options.detail);
    RunRounds(jobs, plugin, options.runs);
    FreeLibrary(plugin.module);
    return PrintJobs(jobs, options.runs);
}

int main(int argc, char **argv)
{
    // The host's setting: every file call takes OEM names.
    SetFileApisToOEM();
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        fprintf(stderr, "usage: bench_host PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]\n");
        return 2;
    }
    // Loads first, while nothing holds the plugin.
    std::string importsPath = options.emptyPath.substr(0, options.emptyPath.rfind('\\') + 1) +
                              "bench_imports.dll";
    LoadFigures loads = MeasureLoads(options.pluginPath.c_str(), options.emptyPath.c_str(),
                                     importsPath.c_str(), options.loads);
    RemoveBenchKeys();
    if (!EnterScratchFolder()) {
        fprintf(stderr, "bench: cannot enter %s\n", ScratchFolder);
        return 2;
    }
    PrepareFloorJob(BenchRootKey);
    int wrong = BenchCommand(options);
    LeaveScratchFolder();
    RemoveBenchKeys();
    if (wrong < 0)
        return 2;
    PrintLoads(loads, options.loads);
    printf("Size: plugin DLL %ld bytes, empty DLL %ld bytes\n", FileSize(options.pluginPath),
           FileSize(options.emptyPath));
    return wrong || loads.failures ? 1 : 0;
}
