#include "bench_tables.h"

#include "paired_ratio.h"

#include <stdio.h>
#include <string.h>

#include <string>

// Wide enough for every row's name.
static int NameWidth(const std::vector<const char *> &names)
{
    int width = 42;
    for (const char *name : names)
        if (static_cast<int>(strlen(name)) > width)
            width = static_cast<int>(strlen(name));
    return width;
}

static void PrintSummaryRow(int width, const char *name, const Summary &summary)
{
    printf("  %-*s %9.1f %9.1f %9.1f", width, name, summary.median, summary.p90,
           summary.minimum);
}

static double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// A ratio's row: the median of the round-by-round ratios, the spread of its
// blocks, the ratio of the two medians beside it; with a goal, whether the
// figure is within it, and whether every block is.
static void PrintRatio(const char *name, const PairedRatio &ratio, double ofMedians,
                       double goal = 0)
{
    printf("  ratio %-39s %.3f  blocks %.3f-%.3f  of medians %.3f", name, ratio.median,
           ratio.lowBlock, ratio.highBlock, ofMedians);
    if (goal > 0) {
        const char *verdict = ratio.median > goal      ? "OVER THE GOAL"
                              : ratio.highBlock > goal ? "within the goal, not every block"
                                                       : "within the goal";
        printf("   goal <= %.2f: %s", goal, verdict);
    }
    printf("\n");
}

static void PrintJobRatio(const char *name, const Job &plugin, const Job &floor, double goal = 0)
{
    PrintRatio(name, PairRatios(plugin.samples, floor.samples),
               Ratio(Summarize(plugin.samples).median, Summarize(floor.samples).median), goal);
}

int PrintJobs(const BenchedPlugin &plugin, const std::vector<Job> &jobs, int runs)
{
    std::vector<const char *> names;
    for (const Job &job : jobs)
        names.push_back(job.name);
    int width = NameWidth(names);
    printf("The command, %d runs of each job, in a fresh order each round (microseconds):\n", runs);
    printf("  %-*s %9s %9s %9s  %s\n", width, "job", "median", "p90", "min", "wrong");
    int wrong = 0;
    for (const Job &job : jobs) {
        PrintSummaryRow(width, job.name, Summarize(job.samples));
        printf("  %d\n", job.failures);
        wrong += job.failures;
    }
    if (plugin.floorNote)
        printf("  %s\n", plugin.floorNote);
    printf("  ratios: the median of the %d rounds' own, the lowest and highest of %d blocks'\n",
           runs, RatioBlocks);
    PrintJobRatio("plugin / floor:", jobs[0], jobs[1],
                  plugin.commandGoal > 0 ? plugin.commandGoal : 1.03);
    PrintJobRatio("plugin / floor without the check:", jobs[0], jobs[2]);
    for (int row = 3; row <= plugin.ratioRows && row < static_cast<int>(jobs.size()); ++row) {
        std::string name = std::string("plugin / ") + jobs[row].name + ":";
        PrintJobRatio(name.c_str(), jobs[0], jobs[row]);
    }
    printf("  host services the command called, in all its %d runs (%d warm-up, %d timed):\n",
           WarmUpRounds + runs, WarmUpRounds, runs);
    plugin.printServiceCalls();
    return wrong;
}

void PrintLoads(const BenchedPlugin &plugin, const LoadFigures &figures, int cycles)
{
    const char *empty = "empty DLL: LoadLibrary";
    const char *imports = "empty DLL with the plugin's imports";
    const char *load = "plugin: LoadLibrary";
    int width = NameWidth({empty, imports, load, plugin.startRow});
    printf("Loading, %d cycles of each, in a fresh order each cycle (microseconds):\n", cycles);
    printf("  %-*s %9s %9s %9s\n", width, "cycle", "median", "p90", "min");
    PrintSummaryRow(width, empty, figures.emptyLoad);
    printf("\n");
    PrintSummaryRow(width, imports, figures.importsLoad);
    printf("\n");
    PrintSummaryRow(width, load, figures.pluginLoad);
    printf("\n");
    PrintSummaryRow(width, plugin.startRow, figures.pluginStart);
    printf("\n");
    printf("  ratios: the median of the %d cycles' own, the lowest and highest of %d blocks'\n",
           cycles, RatioBlocks);
    PrintRatio("plugin start / empty DLL load:", figures.startOverEmpty,
               Ratio(figures.pluginStart.median, figures.emptyLoad.median), 1.05);
    PrintRatio("plugin start / the imports alone:", figures.startOverImports,
               Ratio(figures.pluginStart.median, figures.importsLoad.median));
    if (figures.failures)
        printf("  failed loads: %d\n", figures.failures);
}
