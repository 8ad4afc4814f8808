// The bench of the far2l build, natively: the create-module command through
// OpenPluginW, answered by a far2l host in memory (host2l.h), against a
// floor that makes the very POSIX calls the same job needs: config.ini read
// to its end for the kind and the options, and again after the dialog, then
// written with the kind through a synced temporary file and a rename, the
// check for existing files, both files made, written and closed. With
// --licence the options in config.ini name a licence file of 1 KiB, which
// the floor also opens, reads to its end and closes, taking the day for its
// placeholders. With --template config.ini chooses a template set of the
// user's beside it, the classic skeleton as files, whose two files the
// floor also reads, taking the day. The two run interleaved, round by round, so that the
// machine's noise falls on each alike; printed are medians, 90th
// percentiles and minima in microseconds and the median of the rounds' own
// ratios, with the spread of its blocks (bench/ratio_rows.h), against its
// goal.
//   bench_far2l [--runs N] [--licence | --template]
// Exit status 1 when a run left files other than the skeleton, or another
// config.ini than the floor writes; 2 when the plugin does not load; never
// for a timing.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_licence.h"
#include "bench/paired_ratio.h"
#include "bench/ratio_rows.h"
#include "host2l.h"
#include "ports/posix/file_sync.h"

static const double DefaultGoal = 1.03;
static const double LicenceGoal = 1.05;

// The plugin's buffers: config.ini's (four paths of MAX_PATH bytes and 1 KiB
// more) and a licence's (64 KiB), each read one byte over to tell a larger
// file.
enum { SettingsReadSize = 4 * PATH_MAX + 1024, LicenceReadSize = 64 * 1024 + 1 };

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

// The file opened, read until the system has no more (the end is known only
// then) in requests of the plugin's size, and closed; its size, or -1 when
// the system refused.
static long ReadToEnd(const std::string &path, char *buffer, size_t size)
{
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return -1;
    size_t used = 0;
    ssize_t got;
    while (used < size && (got = read(file, buffer + used, size - used)) > 0)
        used += static_cast<size_t>(got);
    bool closed = close(file) == 0;
    return closed && got == 0 ? static_cast<long>(used) : -1;
}

struct FloorJob {
    std::string settings, settingsFolder, source, header, licence;
    std::string settingsBytes, sourceBytes, headerBytes;
    size_t licenceSize;
    std::vector<std::string> templates;  // the set's files the job reads
    std::vector<size_t> templateSizes;
};

// The plugin's calls, one by one, without the plugin.
static bool RunFloor(const FloorJob &job)
{
    // Read for the kind the dialog shows first (the options with it), and
    // again once the dialog is done: the whole file is written back, and
    // another far2l may have changed it while the dialog was open.
    static char settings[SettingsReadSize + 1];
    if (ReadToEnd(job.settings, settings, SettingsReadSize) < 0 ||
        ReadToEnd(job.settings, settings, SettingsReadSize) < 0)
        return false;
    struct stat status;
    if (stat(job.settingsFolder.c_str(), &status) != 0)
        return false;
    std::string temporary = job.settings + ".XXXXXX";
    int file = mkstemp(&temporary[0]);
    if (file < 0)
        return false;
    bool written = WriteAll(file, job.settingsBytes) && SyncFileToDisk(file);
    if (close(file) != 0 || !written || rename(temporary.c_str(), job.settings.c_str()) != 0)
        return false;
    if (!job.licence.empty()) {
        static char licence[LicenceReadSize];
        if (ReadToEnd(job.licence, licence, sizeof(licence)) != static_cast<long>(job.licenceSize))
            return false;
        time_t now = time(nullptr);
        struct tm today;
        localtime_r(&now, &today);
    }
    static char templateBytes[LicenceReadSize];
    for (size_t i = 0; i < job.templates.size(); ++i)
        if (ReadToEnd(job.templates[i], templateBytes, sizeof(templateBytes)) !=
            static_cast<long>(job.templateSizes[i]))
            return false;
    if (!job.templates.empty()) {
        time_t now = time(nullptr);
        struct tm today;
        localtime_r(&now, &today);
    }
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

// What the host saw of one run gone right: one dialog, run and freed, whose
// procedure wrote the files' line and let Enter close it; no box, nothing
// far2l would refuse.
static bool RightServiceCalls(const ServiceCalls2l &before)
{
    const ServiceCalls2l &now = BenchServiceCalls;
    return now.dialogInit == before.dialogInit + 1 && now.dialogRun == before.dialogRun + 1 &&
           now.dialogFree == before.dialogFree + 1 && now.linesShown > before.linesShown &&
           now.closesRefused == before.closesRefused && now.misuses == before.misuses &&
           now.message == before.message;
}

static bool RightFiles(const FloorJob &job)
{
    return FileBytes(job.source) == job.sourceBytes && FileBytes(job.header) == job.headerBytes &&
           FileBytes(job.settings) == job.settingsBytes;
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

// config.ini as the plugin writes it with every option at its default but
// the licence file and the template set: the kind the dialog gave (C++).
static std::string SettingsBytes(const std::string &licence, const std::string &templateSet)
{
    return "[Settings]\nModuleType=1\nSourceSuffix=0\nHeaderSuffix=0\nGuard=0\nLicenceFile=" +
           licence + "\nOpenInEditor=0\nCommandPrefix=module\nTemplate=" + templateSet + "\n";
}


// The licence as it must stand on top of the file of that name.
static std::string LicenceOnTop(const char *fileName)
{
    time_t now = time(nullptr);
    struct tm today;
    localtime_r(&now, &today);
    return FilledLicence(fileName, "Foo", today.tm_year + 1900);
}

static bool WriteWhole(const std::string &path, const std::string &bytes)
{
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    bool written = WriteAll(file, bytes);
    return close(file) == 0 && written;
}

// Each folder of the path made, from the top.
static bool MakeFolders(const std::string &path)
{
    for (size_t at = path.find('/', 1); ; at = path.find('/', at + 1)) {
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            return true;
    }
}

// The user's set "bench": the classic skeleton with placeholders, LF line
// ends, which the plugin fills into the bytes the built-in skeleton has.
static bool WriteTemplateSet(const std::string &folder, FloorJob *job)
{
    const std::string texts[] = {Rule + "#include \"%INCLUDE%\"\n\n" + Rule,
                                 Rule + "%GUARD_OPEN%\n" + Rule + Rule + "%GUARD_CLOSE%\n"};
    const char *const names[] = {"/cpp.source", "/cpp.header"};
    if (!MakeFolders(folder))
        return false;
    for (int i = 0; i < 2; ++i) {
        job->templates.push_back(folder + names[i]);
        job->templateSizes.push_back(texts[i].size());
        if (!WriteWhole(job->templates.back(), texts[i]))
            return false;
    }
    return true;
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
    bool withLicence = false, withTemplate = false;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(10, atoi(argv[++i]));
        else if (strcmp(argv[i], "--licence") == 0)
            withLicence = true;
        else if (strcmp(argv[i], "--template") == 0)
            withTemplate = true;
    }

    const char *pluginPath = getenv("QUIMBRAL_PLUGIN2L");
    LoadedPlugin2l plugin;
    std::string reason;
    if (!pluginPath || !LoadBenchPlugin(pluginPath, &plugin, &reason)) {
        fprintf(stderr, "bench_far2l: %s\n",
                pluginPath ? reason.c_str() : "QUIMBRAL_PLUGIN2L not set");
        return 2;
    }
    char here[4096];
    if (!getcwd(here, sizeof(here)))
        return 2;
    // The bench's own scratch folder, where the panel shows, and profile
    // (FARSETTINGS); the licence beside them.
    std::string folder = std::string(here) + "/scratch/bench_far2l";
    std::string profile = folder + "-profile";
    std::string licence = folder + "-licence.txt";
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
    job.licence = withLicence ? licence : "";
    job.licenceSize = withLicence ? LicenceSize : 0;
    job.settingsBytes = SettingsBytes(job.licence, withTemplate ? "bench" : "");
    std::string templateSet = job.settingsFolder + "/templates/bench";
    job.sourceBytes = Rule + "#include \"Foo.h\"\n\n" + Rule;
    job.headerBytes = Rule + "#ifndef FooH\n#define FooH\n" + Rule + Rule + "#endif\n";
    if (withLicence) {
        job.sourceBytes = LicenceOnTop("Foo.cpp") + job.sourceBytes;
        job.headerBytes = LicenceOnTop("Foo.h") + job.headerBytes;
    }
    // The options as the options dialog leaves them, before the first run.
    if (!MakeFolders(job.settingsFolder) || !WriteWhole(job.settings, job.settingsBytes) ||
        (withLicence && !WriteWhole(licence, LicenceText())) ||
        (withTemplate && !WriteTemplateSet(templateSet, &job))) {
        fprintf(stderr, "bench_far2l: cannot write %s\n", job.settings.c_str());
        return 2;
    }

    StartBenchPlugin(plugin);
    SetBenchAnswers(L"Foo", Letters(folder));
    std::vector<double> pluginTimes, floorTimes;
    int wrong = 0;
    auto runPlugin = [&] {
        ServiceCalls2l before = BenchServiceCalls;
        double start = Now();
        bool opened = plugin.OpenPluginW(far2l::OPEN_PLUGINSMENU, 0) == far2l::InvalidHandle();
        double time = Now() - start;
        wrong += !opened || !RightServiceCalls(before) || !RightFiles(job);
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
    unlink(licence.c_str());
    for (const std::string &file : job.templates)
        unlink(file.c_str());
    rmdir(templateSet.c_str());
    rmdir((job.settingsFolder + "/templates").c_str());
    for (const char *part : {"/.config/plugins/quimbral/config.ini", "/.config/plugins/quimbral",
                             "/.config/plugins", "/.config", ""}) {
        std::string path = profile + part;
        if (unlink(path.c_str()) != 0)
            rmdir(path.c_str());
    }

    Figures p = Summarize(pluginTimes), f = Summarize(floorTimes);
    PairedRatio paired = PairRatios(pluginTimes, floorTimes);
    printf("far2l plugin, native: %d rounds, each the command (OpenPluginW, Foo\n"
           "as C++) and its floor%s\n",
           runs, withLicence    ? ", a 1 KiB licence on top of both files"
                 : withTemplate ? ", from a template set"
                                : "");
    printf("  the floor: the same POSIX calls without the plugin: config.ini read\n"
           "  (the kind, the options) and read again after the dialog, written\n"
           "  with the kind through a synced temporary file and renamed;\n");
    if (withLicence)
        printf("  the licence file read;\n");
    if (withTemplate)
        printf("  both template files read;\n");
    printf("  both files checked, made, written, closed\n");
    printf("  %-34s %10s %10s %10s\n", "microseconds", "median", "90th", "minimum");
    printf("  %-34s %10.1f %10.1f %10.1f\n", "plugin: OpenPluginW", p.median, p.p90, p.minimum);
    printf("  %-34s %10.1f %10.1f %10.1f\n", "floor", f.median, f.p90, f.minimum);
    PrintRatioHeader(runs, "rounds'");
    PrintRatioRow("plugin / floor", paired, p.median / f.median,
                  withLicence || withTemplate ? LicenceGoal : DefaultGoal);
    if (wrong)
        printf("bench_far2l: %d runs left the wrong files\n", wrong);
    return wrong ? 1 : 0;
}
