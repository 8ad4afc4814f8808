// What it costs a host to take the plugin in: its load with the two calls
// every host makes at once, against the load of a DLL with nothing in it.
#pragma once

#include "bench_plugin.h"
#include "paired_ratio.h"
#include "samples.h"

struct LoadFigures {
    Summary emptyLoad;     // LoadLibraryA of the empty DLL
    Summary importsLoad;   // LoadLibraryA of the empty DLL with the plugin's imports
    Summary pluginLoad;    // LoadLibraryA of the plugin
    Summary pluginStart;   // LoadLibraryA, the exports found and the start calls
    PairedRatio startOverEmpty;    // the start against the empty DLL, cycle by cycle
    PairedRatio startOverImports;  // the start against the imports alone
    int failures;          // loads that failed
};

// Runs the four kinds of load in a fresh order each cycle (round_order.h),
// after as many warm-up cycles as the command has rounds; every DLL is
// freed again after each cycle, outside the time taken. The plugin must not
// be loaded already, or its load would only count a reference.
LoadFigures MeasureLoads(const BenchedPlugin &plugin, const char *pluginPath,
                         const char *emptyPath, const char *importsPath, int cycles);
