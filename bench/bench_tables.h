// The tables the bench prints: medians, 90th percentiles and minima in
// microseconds, and the ratios of the plugin to its yardsticks. Printed,
// never judged.
#pragma once

#include <vector>

#include "bench_plugin.h"
#include "command_jobs.h"
#include "load_cost.h"

// The command's table, the plugin's row first and the floor's second, and
// the services the plugin called; returns the count of runs gone wrong.
int PrintJobs(const BenchedPlugin &plugin, const std::vector<Job> &jobs, int runs);

// The load cycles' table.
void PrintLoads(const BenchedPlugin &plugin, const LoadFigures &figures, int cycles);
