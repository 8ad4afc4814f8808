// The bench of the native 3.x build, x86 or x64 as it is compiled: the
// create-module command through OpenW, answered by a host that serves every
// service in memory, against the floor of the wide file calls the same job
// needs (bench_run.h).
//
//   bench3_host PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]
#include <stdio.h>

#include "bench_run.h"
#include "floor3_job.h"
#include "plugin3_host.h"

static void PrintServiceCalls()
{
    const Service3Calls &calls = Plugin3ServiceCalls;
    printf("    DialogInit %d (one a run), DialogRun %d, SendDlgMessage %d, DialogFree %d,\n"
           "    Message %d (a box: none when all goes right), GetMsg %d, SettingsControl %d,\n"
           "    PanelControl %d\n",
           calls.dialogInit, calls.dialogRun, calls.sendDlgMessage, calls.dialogFree, calls.message,
           calls.getMsg, calls.settingsControl, calls.panelControl);
}

static void Prepare()
{
    TakeCurrentFolderForPanel();
    PrepareFloor3Job();
}

static Job FloorJob(const char *name, Floor3Steps steps)
{
    Job job;
    job.name = name;
    job.run = [steps] { return RunFloor3Job(steps); };
    job.writesFiles = steps.writeFiles;
    return job;
}

// Steps: check, write, full paths, search.
static std::vector<Job> FloorJobs(bool detail)
{
    std::vector<Job> jobs;
    jobs.push_back(FloorJob("floor", {true, true, false, false}));
    jobs.push_back(FloorJob("floor without the check", {false, true, false, false}));
    if (!detail)
        return jobs;
    jobs.push_back(FloorJob("floor, full paths", {true, true, true, false}));
    jobs.push_back(FloorJob("floor, a search per file", {true, true, false, true}));
    jobs.push_back(FloorJob("check alone", {true, false, false, false}));
    jobs.push_back(FloorJob("files alone, a search per file", {false, true, false, true}));
    return jobs;
}

static void NothingLeftOutside()
{
}

static const BenchedPlugin Plugin3 = {
    "bench3_host",
    "plugin: OpenW",
    "plugin: load+GetGlobalInfoW+SetStartupInfoW+GetPluginInfoW",
    "bench_imports3.dll",
    "(the kind goes through the host's SettingsControl: no system call, so no floor step)",
    2,  // the floor, and the floor without the check
    StartPlugin3,
    RunPlugin3Command,
    LastPlugin3RunRight,
    ClearPlugin3ServiceCalls,
    PrintServiceCalls,
    Prepare,
    FloorJobs,
    NothingLeftOutside,
};

int main(int argc, char **argv)
{
    return RunBench(Plugin3, argc, argv);
}
