/*
 * Times four ways of loading a DLL, from an empty one up to the full plugin start, and compares
 * the start with two baselines. MeasureLoads has TimeLoad run each kind once per cycle and keeps
 * one list of times per kind; the same index in each list means the same cycle, which is what
 * PairRatios relies on.
 */
#include "load_cost.h"

#include "clock.h"
#include "command_jobs.h"
#include "round_order.h"

enum LoadKind { EmptyLoad, ImportsLoad, PluginLoad, PluginStart, LoadKinds };

// One cycle of a kind: the time taken in microseconds, or -1 on failure.
static double TimeLoad(const BenchedPlugin &plugin, LoadKind kind, const char *pluginPath,
                       const char *emptyPath, const char *importsPath)
{
    HMODULE module = nullptr;
    LONGLONG start = ReadClock();
    if (kind == EmptyLoad) {
        module = LoadLibraryA(emptyPath);
    } else if (kind == ImportsLoad) {
        module = LoadLibraryA(importsPath);
    } else if (kind == PluginLoad) {
        module = LoadLibraryA(pluginPath);
    } else {
        module = plugin.start(pluginPath);
    }
    LONGLONG end = ReadClock();
    // Nothing is freed for a null module, so whatever a failed start had loaded must already be
    // released by plugin.start.
    if (!module)
        return -1;
    FreeLibrary(module);
    return ElapsedMicroseconds(start, end);
}

LoadFigures MeasureLoads(const BenchedPlugin &plugin, const char *pluginPath,
                         const char *emptyPath, const char *importsPath, int cycles)
{
    // One time per kind and cycle, -1 for a failed load, so that the times
    // of one cycle stay together for the ratios.
    std::vector<double> samples[LoadKinds];
    LoadFigures figures = {};
    RoundOrder order = StartRoundOrder();
    for (int i = 0; i < WarmUpRounds + cycles; ++i) {
        for (int k : NextRoundOrder(&order, LoadKinds)) {
            LoadKind kind = static_cast<LoadKind>(k);
            double time = TimeLoad(plugin, kind, pluginPath, emptyPath, importsPath);
            // Warm-up cycles load and free like the others, but neither their times nor their
            // failures are kept.
            if (i < WarmUpRounds)
                continue;
            if (time < 0)
                ++figures.failures;
            samples[kind].push_back(time);
        }
    }
    figures.emptyLoad = Summarize(samples[EmptyLoad]);
    figures.importsLoad = Summarize(samples[ImportsLoad]);
    figures.pluginLoad = Summarize(samples[PluginLoad]);
    figures.pluginStart = Summarize(samples[PluginStart]);
    figures.startOverEmpty = PairRatios(samples[PluginStart], samples[EmptyLoad]);
    figures.startOverImports = PairRatios(samples[PluginStart], samples[ImportsLoad]);
    return figures;
}
