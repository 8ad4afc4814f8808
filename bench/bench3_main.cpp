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
    printf("  host services called: DialogInit %d, DialogRun %d, SendDlgMessage %d, DialogFree %d,\n"
           "    Message %d, GetMsg %d, SettingsControl %d, PanelControl %d\n",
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

// Steps: check, write, switch folder, full paths, search.
static std::vector<Job> FloorJobs(bool detail)
{
    std::vector<Job> jobs;
    jobs.push_back(FloorJob("floor", {true, true, false, false, false}));
    jobs.push_back(FloorJob("floor without the check", {false, true, false, false, false}));
    jobs.push_back(FloorJob("floor, the panel's folder entered and left",
                            {true, true, true, false, false}));
    if (!detail)
        return jobs;
    jobs.push_back(FloorJob("floor, full paths", {true, true, false, true, false}));
    jobs.push_back(FloorJob("floor, a search per file", {true, true, false, false, true}));
    jobs.push_back(FloorJob("check alone", {true, false, false, false, false}));
    jobs.push_back(FloorJob("the folder entered and left alone", {false, false, true, false, false}));
    jobs.push_back(FloorJob("files alone, a search per file", {false, true, false, false, true}));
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
    3,  // the floor, without the check, with the panel's folder entered and left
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
