/*
 * Prints the figures gathered by the rounds and the load cycles as aligned tables, each followed
 * by its ratios. The job table works from raw samples, summarizing them and pairing them round by
 * round, while the load table receives its summaries and paired ratios ready made. Jobs are picked
 * by position, so PrintJobs needs at least three, with the plugin's at index 0.
 */
#include "bench_tables.h"

#include "paired_ratio.h"
#include "ratio_rows.h"

#include <stdio.h>
#include <string.h>

#include <string>

// Wide enough for every row's name.
static int NameWidth(const std::vector<const char *> &names)
{
    int width = 36;
    for (const char *name : names)
        if (static_cast<int>(strlen(name)) > width)
            width = static_cast<int>(strlen(name));
    return width;
}

// Leaves the line open, so that the job table can add its column of failures; the load table ends
// the line itself.
static void PrintSummaryRow(int width, const char *name, const Summary &summary)
{
    printf("  %-*s %9.1f %9.1f %9.1f", width, name, summary.median, summary.p90,
           summary.minimum);
}

// A zero median gives 0 instead of a division by zero.
static double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// Hands over two views of the same samples: the ratios paired by index, where equal indexes are
// the same round, and the ratio of the two medians.
static void PrintJobRatio(const char *name, const Job &plugin, const Job &floor, double goal = 0)
{
    PrintRatioRow(name, PairRatios(plugin.samples, floor.samples),
                  Ratio(Summarize(plugin.samples).median, Summarize(floor.samples).median), goal);
}

int PrintJobs(const BenchedPlugin &plugin, const std::vector<Job> &jobs, int runs)
{
    std::vector<const char *> names;
    for (const Job &job : jobs)
        names.push_back(job.name);
    int width = NameWidth(names);
    printf("The command, %d runs of each job, a fresh order each round (microseconds):\n",
           runs);
    printf("  %-*s %9s %9s %9s  %s\n", width, "job", "median", "p90", "min", "wrong");
    int wrong = 0;
    for (const Job &job : jobs) {
        PrintSummaryRow(width, job.name, Summarize(job.samples));
        printf("  %d\n", job.failures);
        wrong += job.failures;
    }
    if (plugin.floorNote)
        printf("  %s\n", plugin.floorNote);
    PrintRatioHeader(runs, "rounds'");
    // A commandGoal of 0 falls back to 1.03, which lets a build leave the field zero.
    PrintJobRatio("plugin / floor", jobs[0], jobs[1],
                  plugin.commandGoal > 0 ? plugin.commandGoal : 1.03);
    PrintJobRatio("plugin / floor, no check", jobs[0], jobs[2]);
    // Rows 1 and 2 are already printed above. The bound on jobs.size() matters when ratioRows asks
    // for more than there is: with ratioRows 5 and four jobs, only row 3 prints.
    for (int row = 3; row <= plugin.ratioRows && row < static_cast<int>(jobs.size()); ++row) {
        std::string name = std::string("plugin / ") + jobs[row].name;
        PrintJobRatio(name.c_str(), jobs[0], jobs[row]);
    }
    // The counts were cleared before the warm-up, so they cover those rounds too: 2000 runs give
    // 50 + 2000 = 2050 commands.
    printf("  host services the command called, in all its %d runs\n"
           "  (%d warm-up, %d timed):\n",
           WarmUpRounds + runs, WarmUpRounds, runs);
    plugin.printServiceCalls();
    return wrong;
}

void PrintLoads(const BenchedPlugin &plugin, const LoadFigures &figures, int cycles)
{
    const char *empty = "empty DLL: LoadLibrary";
    const char *imports = "empty DLL with the plugin's imports";
    const char *load = "plugin: LoadLibrary";
    const char *start = "plugin: load and the start calls";
    int width = NameWidth({empty, imports, load, start});
    printf("Loading, %d cycles of each, in a fresh order each cycle (microseconds):\n", cycles);
    printf("  %-*s %9s %9s %9s\n", width, "cycle", "median", "p90", "min");
    PrintSummaryRow(width, empty, figures.emptyLoad);
    printf("\n");
    PrintSummaryRow(width, imports, figures.importsLoad);
    printf("\n");
    PrintSummaryRow(width, load, figures.pluginLoad);
    printf("\n");
    PrintSummaryRow(width, start, figures.pluginStart);
    printf("\n");
    printf("  (the start calls: %s)\n", plugin.startCalls);
    PrintRatioHeader(cycles, "cycles'");
    // Divides the load together with the start calls, not LoadLibrary alone, by the empty DLL's
    // load.
    PrintRatioRow("start / empty DLL", figures.startOverEmpty,
                  Ratio(figures.pluginStart.median, figures.emptyLoad.median), 1.05);
    PrintRatioRow("start / imports alone", figures.startOverImports,
                  Ratio(figures.pluginStart.median, figures.importsLoad.median), 0);
    if (figures.failures)
        printf("  failed loads: %d\n", figures.failures);
}
