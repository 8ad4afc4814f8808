// far2l's config.ini reader and writer on any file: an input is the file's
// bytes. Each value read is one the options can hold; saving the kind, then
// options, reads back as saved with every other value as it was, and keeps
// every other line of the file as it stood.
#include <stdlib.h>
#include <sys/stat.h>
#include <wchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "module/host_port.h"
#include "module/module_options.h"
#include "module/utf8_conversion.h"
#include "plugin2l/command_prefix.h"
#include "tests/support/text_lines.h"

// Well within what the reader takes, with room for the lines a save adds.
enum { LargestInput = 8192 };

static std::string SettingsPath;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const std::string &profile = FuzzFolder();
    setenv("FARSETTINGS", profile.c_str(), 1);
    std::string folder = profile;
    for (const char *part : {"/.config", "/plugins", "/quimbral"}) {
        folder += part;
        FUZZ_REQUIRE(mkdir(folder.c_str(), 0700) == 0);
    }
    SettingsPath = folder + "/config.ini";
    return 0;
}

static void CheckInRange(const ModuleOptions &options)
{
    FUZZ_REQUIRE(options.sourceSuffix >= 0 && options.sourceSuffix < SourceSuffixCount);
    FUZZ_REQUIRE(options.headerSuffix >= 0 && options.headerSuffix < HeaderSuffixCount);
    FUZZ_REQUIRE(options.guard >= 0 && options.guard < GuardStyleCount);
    FUZZ_REQUIRE(wcsnlen(options.licenceFile, LicencePathSize) < LicencePathSize);
    FUZZ_REQUIRE(wcsnlen(options.commandPrefix, CommandPrefixSize) < CommandPrefixSize);
    FUZZ_REQUIRE(PrefixFaultText(options.commandPrefix) == 0);
}

static bool SameOptions(const ModuleOptions &a, const ModuleOptions &b)
{
    return a.sourceSuffix == b.sourceSuffix && a.headerSuffix == b.headerSuffix &&
           a.guard == b.guard && a.openInEditor == b.openInEditor &&
           wcscmp(a.licenceFile, b.licenceFile) == 0 &&
           wcscmp(a.commandPrefix, b.commandPrefix) == 0 &&
           a.dropsTypedSuffix == b.dropsTypedSuffix;
}

// After saving one key: the old lines with the key's line put in place of
// one of them or between two, or with a new section of it at the end.
static bool KeepsOtherLines(const std::string &before, const std::string &after,
                            const std::string &keyLine)
{
    std::vector<std::string> old = TextLines(before), now = TextLines(after);
    size_t i = 0;
    while (i < old.size() && i < now.size() && old[i] == now[i])
        ++i;
    if (i == old.size() && now.size() == old.size() + 2)
        return now[i] == "[Settings]" && now[i + 1] == keyLine;
    if (i >= now.size() || now[i] != keyLine)
        return false;
    auto sameFrom = [&](size_t oldAt) {
        return std::vector<std::string>(old.begin() + oldAt, old.end()) ==
               std::vector<std::string>(now.begin() + i + 1, now.end());
    };
    return (i < old.size() && sameFrom(i + 1)) || sameFrom(i);
}

// Other options than those read: the next choice of each, and the input's
// first line as the licence path.
static ModuleOptions OtherOptions(const ModuleOptions &read, const uint8_t *data, size_t size)
{
    ModuleOptions other = read;
    other.sourceSuffix = (read.sourceSuffix + 1) % SourceSuffixCount;
    other.headerSuffix = (read.headerSuffix + 1) % HeaderSuffixCount;
    other.guard = (read.guard + 1) % GuardStyleCount;
    other.openInEditor = !read.openInEditor;
    std::string line(reinterpret_cast<const char *>(data), size);
    line = line.substr(0, std::min<size_t>(line.find('\n'), 200));
    Utf8ToWide(line.c_str(), other.licenceFile, LicencePathSize);
    return other;
}

static void CheckSaved(int kind, const ModuleOptions &options)
{
    FUZZ_REQUIRE(LoadModuleType(-7) == kind);
    ModuleOptions read;
    LoadModuleOptions(&read);
    FUZZ_REQUIRE(SameOptions(read, options));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > LargestInput)
        return 0;
    FUZZ_REQUIRE(WriteWholeFile(SettingsPath, data, size));
    int kind = LoadModuleType(-7);
    ModuleOptions options;
    LoadModuleOptions(&options);
    CheckInRange(options);

    int newKind = kind == 1 ? 0 : 1;
    SaveModuleType(newKind);
    ModuleOptions cached;
    LoadModuleOptions(&cached);  // as read while the kind was saved
    FUZZ_REQUIRE(SameOptions(cached, options));
    std::string before(reinterpret_cast<const char *>(data), size);
    FUZZ_REQUIRE(KeepsOtherLines(before, ReadWholeFile(SettingsPath),
                                 "ModuleType=" + std::to_string(newKind)));
    CheckSaved(newKind, options);

    ModuleOptions other = OtherOptions(options, data, size);
    SaveModuleOptions(other);
    CheckSaved(newKind, other);
    return 0;
}
