// The bench of the 1.x build: the create-module command through OpenPlugin,
// answered by a host that fills the dialog at once, against the floor of the
// registry and single-byte file calls the same job needs (bench_run.h).
//
//   bench_host PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]
#include <windows.h>

#include <stdio.h>

#include <string>

#include "bench_run.h"
#include "floor_job.h"
#include "plugin_host.h"

static LoadedPlugin StartedPlugin;
static int MessagesChecked;  // Message calls when the last run was checked

static HMODULE Start(const char *path)
{
    if (!LoadPlugin(path, &StartedPlugin))
        return nullptr;
    StartPlugin(StartedPlugin);
    return StartedPlugin.module;
}

static void RunCommand()
{
    RunPluginCommand(StartedPlugin);
}

// A box shown means the command failed or asked about existing files.
static bool LastRunRight()
{
    bool ok = PluginServiceCalls.message == MessagesChecked;
    MessagesChecked = PluginServiceCalls.message;
    return ok;
}

static void ClearServiceCalls()
{
    PluginServiceCalls = ServiceCalls();
    MessagesChecked = 0;
}

static void PrintServiceCalls()
{
    printf("    Dialog %d (one a run), GetMsg %d,\n"
           "    Message %d (a box: none when all goes right)\n",
           PluginServiceCalls.dialog, PluginServiceCalls.getMsg, PluginServiceCalls.message);
}

static void PrepareFloor()
{
    PrepareFloorJob(BenchRootKey);
}

static Job FloorJob(const char *name, bool read, bool write, bool check, FileWay files,
                    bool search = false)
{
    Job job;
    job.name = name;
    FloorSteps steps = {read, write, check, files, search};
    job.run = [steps] { return RunFloorJob(steps); };
    job.writesFiles = files != NoFiles;
    return job;
}

static std::vector<Job> FloorJobs(bool detail)
{
    std::vector<Job> jobs;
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

// The bench's own keys, removed before and after, the deepest first.
static void RemoveBenchKeys()
{
    const std::string plugins = BenchRootKey;
    const std::string keys[] = {plugins + "\\quimbral", plugins, "Software\\QuimbralBench"};
    for (const std::string &key : keys)
        RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

static const BenchedPlugin Plugin1x = {
    "bench_host",
    "plugin: OpenPlugin",
    "SetStartupInfo, GetPluginInfo",
    "bench_imports.dll",
    nullptr,  // no note: the floor makes the registry calls the plugin makes
    2,        // the floor, and the floor without the check
    Start,
    RunCommand,
    LastRunRight,
    ClearServiceCalls,
    PrintServiceCalls,
    PrepareFloor,
    FloorJobs,
    RemoveBenchKeys,
    1.03,
    false,
};

int main(int argc, char **argv)
{
    return RunBench(Plugin1x, argc, argv);
}
