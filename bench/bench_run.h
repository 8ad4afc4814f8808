// The bench's one flow for every build of the plugin:
//
//   PROGRAM PLUGIN_DLL EMPTY_DLL [--runs N] [--loads N] [--detail]
//
// First the plugin's load against the empty DLL's (and the empty DLL with
// the plugin's imports, beside it), then in a scratch folder the command,
// loaded once as a host keeps it, interleaved run by run with the floor, so
// that the machine's noise falls on each alike. --detail adds the floor's
// other rows, to show where the time goes. Exit status 1 when any run went
// wrong (a file not as the skeleton says, a system call failed, the host saw
// something amiss) or a load failed, 2 on bad arguments or a DLL that does
// not load; never for a timing.
#pragma once

#include "bench_plugin.h"

int RunBench(const BenchedPlugin &plugin, int argc, char **argv);
