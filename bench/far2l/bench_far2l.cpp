// The bench of the far2l build, natively: the create-module command through
// OpenPluginW, answered by a far2l host in memory (host2l.h), against a
// floor that makes the very POSIX calls the same job needs (the kind read
// from config.ini and written to it through a synced temporary file and a
// rename, the check for existing files, both files made, written and
// closed). The two run interleaved, round by round, so that the machine's
// noise falls on each alike; printed are medians, 90th percentiles and
// minima in microseconds and the median of the rounds' own ratios, with the
// spread of its blocks (bench/paired_ratio.h), against its goal.
//   bench_far2l [--runs N]
// Exit status 1 when a run left files other than the skeleton, 2 when the
// plugin does not load; never for a timing.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/paired_ratio.h"
#include "host2l.h"

static const double Goal = 1.03;

static double Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

static bool WriteAll(int file, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

static bool WriteNew(const std::string &path, const std::string &bytes)
{
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    bool written = WriteAll(file, bytes);
    return close(file) == 0 && written;
}

struct FloorJob {
    std::string settings, settingsFolder, source, header;
    std::string sourceBytes, headerBytes;
};

// The plugin's calls, one by one, without the plugin.
static bool RunFloor(const FloorJob &job)
{
    char text[4097];
    int file = open(job.settings.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file >= 0) {
        ssize_t got;
        size_t size = 0;
        while ((got = read(file, text + size, sizeof(text) - 1 - size)) > 0)
            size += static_cast<size_t>(got);  // to the end, as a reader must
        close(file);
        if (got < 0)
            return false;
    }
    struct stat status;
    if (stat(job.settingsFolder.c_str(), &status) != 0)
        return false;
    std::string temporary = job.settings + ".XXXXXX";
    file = mkstemp(&temporary[0]);
    if (file < 0)
        return false;
    bool written = WriteAll(file, "[Settings]\nModuleType=1\n") && fsync(file) == 0;
    if (close(file) != 0 || !written || rename(temporary.c_str(), job.settings.c_str()) != 0)
        return false;
    if (stat(job.source.c_str(), &status) == 0 || stat(job.header.c_str(), &status) == 0)
        return false;
    return WriteNew(job.source, job.sourceBytes) && WriteNew(job.header, job.headerBytes);
}

static std::string FileBytes(const std::string &path)
{
    std::string bytes;
    char buffer[4096];
    int file = open(path.c_str(), O_RDONLY);
    if (file < 0)
        return bytes;
    ssize_t got;
    while ((got = read(file, buffer, sizeof(buffer))) > 0)
        bytes.append(buffer, static_cast<size_t>(got));
    close(file);
    return bytes;
}

static bool RightFiles(const FloorJob &job)
{
    return FileBytes(job.source) == job.sourceBytes && FileBytes(job.header) == job.headerBytes;
}

static const std::string Rule =
    "//---------------------------------------------------------------------------\n";

static std::wstring Letters(const std::string &ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

static void RemoveFolder(const std::string &path)
{
    for (const char *name : {"/Foo.cpp", "/Foo.h"})
        unlink((path + name).c_str());
    rmdir(path.c_str());
}

struct Figures {
    double median, p90, minimum;
};

static Figures Summarize(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 9 / 10], samples[0]};
}

int main(int argc, char **argv)
{
    int runs = 2000;
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(10, atoi(argv[++i]));

    const char *pluginPath = getenv("QUIMBRAL_PLUGIN2L");
    LoadedPlugin2l plugin;
    std::string reason;
    if (!pluginPath || !LoadBenchPlugin(pluginPath, &plugin, &reason)) {
        fprintf(stderr, "bench_far2l: %s\n", pluginPath ? reason.c_str() : "QUIMBRAL_PLUGIN2L not set");
        return 2;
    }
    char here[4096];
    if (!getcwd(here, sizeof(here)))
        return 2;
    // The bench's own scratch folder, where the panel shows, and profile
    // (FARSETTINGS).
    std::string folder = std::string(here) + "/scratch/bench_far2l";
    std::string profile = folder + "-profile";
    mkdir((std::string(here) + "/scratch").c_str(), 0755);
    RemoveFolder(folder);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return 2;
    setenv("FARSETTINGS", profile.c_str(), 1);

    FloorJob job;
    job.settingsFolder = profile + "/.config/plugins/quimbral";
    job.settings = job.settingsFolder + "/config.ini";
    job.source = folder + "/Foo.cpp";
    job.header = folder + "/Foo.h";
    job.sourceBytes = Rule + "#include \"Foo.h\"\n\n" + Rule;
    job.headerBytes = Rule + "#ifndef FooH\n#define FooH\n" + Rule + Rule + "#endif\n";

    StartBenchPlugin(plugin);
    SetBenchAnswers(L"Foo", Letters(folder));
    std::vector<double> pluginTimes, floorTimes;
    int wrong = 0;
    auto runPlugin = [&] {
        int boxes = BenchServiceCalls.message;
        double start = Now();
        bool opened = plugin.OpenPluginW(far2l::OPEN_PLUGINSMENU, 0) == far2l::InvalidHandle();
        double time = Now() - start;
        wrong += !opened || BenchServiceCalls.message != boxes || !RightFiles(job);
        unlink(job.source.c_str());
        unlink(job.header.c_str());
        return time;
    };
    auto runFloor = [&] {
        double start = Now();
        bool right = RunFloor(job);
        double time = Now() - start;
        wrong += !right || !RightFiles(job);
        unlink(job.source.c_str());
        unlink(job.header.c_str());
        return time;
    };
    // Ten rounds to warm up; then each round in the other order than the
    // last, so that neither side always follows the other.
    for (int round = -10; round < runs; ++round) {
        double pluginTime, floorTime;
        if (round % 2 == 0) {
            pluginTime = runPlugin();
            floorTime = runFloor();
        } else {
            floorTime = runFloor();
            pluginTime = runPlugin();
        }
        if (round >= 0) {
            pluginTimes.push_back(pluginTime);
            floorTimes.push_back(floorTime);
        }
    }
    RemoveFolder(folder);
    for (const char *part : {"/.config/plugins/quimbral/config.ini", "/.config/plugins/quimbral",
                             "/.config/plugins", "/.config", ""}) {
        std::string path = profile + part;
        if (unlink(path.c_str()) != 0)
            rmdir(path.c_str());
    }

    Figures p = Summarize(pluginTimes), f = Summarize(floorTimes);
    PairedRatio paired = PairRatios(pluginTimes, floorTimes);
    double ratio = paired.median;
    printf("far2l plugin, native: %d rounds, each the command (OpenPluginW, Foo as C++) and its floor\n",
           runs);
    printf("  the floor: the same POSIX calls without the plugin (config.ini read, written through\n"
           "  a synced temporary file and renamed; both files checked, made, written, closed)\n");
    printf("  %-34s %10s %10s %10s\n", "microseconds", "median", "90th", "minimum");
    printf("  %-34s %10.1f %10.1f %10.1f\n", "plugin: OpenPluginW", p.median, p.p90, p.minimum);
    printf("  %-34s %10.1f %10.1f %10.1f\n", "floor", f.median, f.p90, f.minimum);
    printf("  plugin / floor: %.3f, blocks %.3f-%.3f, of medians %.3f (goal: within %.2f: %s)\n",
           ratio, paired.lowBlock, paired.highBlock, p.median / f.median, Goal,
           ratio > Goal ? "no" : paired.highBlock > Goal ? "yes, not every block" : "yes");
    printf("  (the median of the rounds' own ratios; the lowest and highest of %d blocks')\n",
           RatioBlocks);
    if (wrong)
        printf("bench_far2l: %d runs left the wrong files\n", wrong);
    return wrong ? 1 : 0;
}
