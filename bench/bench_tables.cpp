#include "bench_tables.h"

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

// A ratio's row; with a goal, whether the ratio is within it.
static void PrintRatio(const char *name, double ratio, double goal = 0)
{
    printf("  ratio %-39s %.3f", name, ratio);
    if (goal > 0)
        printf("   goal <= %.2f: %s", goal, ratio <= goal ? "within the goal" : "OVER THE GOAL");
    printf("\n");
}

int PrintJobs(const BenchedPlugin &plugin, const std::vector<Job> &jobs, int runs)
{
    std::vector<const char *> names;
    for (const Job &job : jobs)
        names.push_back(job.name);
    int width = NameWidth(names);
    printf("The command, %d runs of each job, interleaved (microseconds):\n", runs);
    printf("  %-*s %9s %9s %9s  %s\n", width, "job", "median", "p90", "min", "wrong");
    int wrong = 0;
    std::vector<Summary> summaries;
    for (const Job &job : jobs) {
        summaries.push_back(Summarize(job.samples));
        PrintSummaryRow(width, job.name, summaries.back());
        printf("  %d\n", job.failures);
        wrong += job.failures;
    }
    if (plugin.floorNote)
        printf("  %s\n", plugin.floorNote);
    PrintRatio("plugin / floor (medians):", Ratio(summaries[0].median, summaries[1].median),
               plugin.commandGoal > 0 ? plugin.commandGoal : 1.03);
    PrintRatio("plugin / floor without the check:",
               Ratio(summaries[0].median, summaries[2].median));
    for (int row = 3; row <= plugin.ratioRows && row < static_cast<int>(jobs.size()); ++row) {
        std::string name = std::string("plugin / ") + jobs[row].name + ":";
        PrintRatio(name.c_str(), Ratio(summaries[0].median, summaries[row].median));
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
    printf("Loading, %d cycles of each, interleaved (microseconds):\n", cycles);
    printf("  %-*s %9s %9s %9s\n", width, "cycle", "median", "p90", "min");
    PrintSummaryRow(width, empty, figures.emptyLoad);
    printf("\n");
    PrintSummaryRow(width, imports, figures.importsLoad);
    printf("\n");
    PrintSummaryRow(width, load, figures.pluginLoad);
    printf("\n");
    PrintSummaryRow(width, plugin.startRow, figures.pluginStart);
    printf("\n");
    PrintRatio("plugin start / empty DLL load:",
               Ratio(figures.pluginStart.median, figures.emptyLoad.median), 1.05);
    PrintRatio("plugin start / the imports alone:",
               Ratio(figures.pluginStart.median, figures.importsLoad.median));
    if (figures.failures)
        printf("  failed loads: %d\n", figures.failures);
}
