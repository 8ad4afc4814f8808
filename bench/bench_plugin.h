// What the bench needs of one build of the plugin: the calls its host makes
// and the floor of the same job. Each host interface fills one (1.x in
// bench_main.cpp, 3.x in bench3_main.cpp); the rounds, the clock, the loads
// and the tables are the same for every build.
#pragma once

#include <windows.h>

#include <vector>

#include "command_jobs.h"

struct BenchedPlugin {
    const char *program;         // the bench program's name, for its usage line
    const char *commandRow;      // the table's row of the command
    const char *startCalls;      // the calls a host makes right after the load, as a list
    const char *importsDllName;  // the empty DLL with the plugin's imports, beside the empty one
    const char *floorNote;       // printed under the table when set
    int ratioRows;               // the floor's rows the plugin's median is divided by
    // LoadLibrary, the exports found and the calls a host makes right after
    // loading; null (and nothing loaded) when the DLL or an export is missing.
    // The command runs in the plugin started last.
    HMODULE (*start)(const char *path);
    // The command once, from the plugins menu, answered by the bench's host.
    void (*runCommand)();
    // After each command, outside the time taken: true when the host saw
    // what the command must do (no box, the dialog, the kind stored, ...).
    bool (*lastRunRight)();
    // Counts the host's services from now on, and prints the counts.
    void (*clearServiceCalls)();
    void (*printServiceCalls)();
    // In the scratch folder, before the first run: the floor's key and bytes.
    void (*prepareFloor)();
    // The floor first, then the rows of --detail when asked for.
    std::vector<Job> (*floorJobs)(bool detail);
    // Removes what the runs leave outside the scratch folder; before and after.
    void (*cleanUp)();
    // The goal of the plugin / floor ratio; 0: 1.03.
    double commandGoal;
    // Only the command: the loads are another run's.
    bool commandOnly;
};
