// The module kind in the plugin's own INI file, where far2l's bundled
// plugins keep theirs: <config>/plugins/quimbral/config.ini, section
// [Settings], key ModuleType. It needs no far2l function at all. A file
// missing, unreadable or garbled gives the default without a word; a new
// one replaces the old only once it is complete on disk.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "config_folder.h"
#include "../module/host_port.h"

static const char SettingsFileName[] = "/config.ini";
static const char SectionLine[] = "[Settings]";
static const char ModuleTypeKey[] = "ModuleType";

// More than the file this plugin writes ever holds; a longer one is not its.
enum { SettingsFileLimit = 4096 };

static bool SettingsFilePath(char (&path)[PATH_MAX], char (&folder)[PATH_MAX])
{
    if (!PluginConfigFolder(folder))
        return false;
    int length = snprintf(path, sizeof(path), "%s%s", folder, SettingsFileName);
    return length > 0 && length < static_cast<int>(sizeof(path));
}

// Reads the whole file into text with a NUL; false when it cannot be read or
// is larger than the limit.
static bool ReadSettingsFile(const char *path, char (&text)[SettingsFileLimit + 1])
{
    int file = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0)
        return false;
    size_t size = 0;
    bool complete = false;
    for (;;) {
        ssize_t got = read(file, text + size, sizeof(text) - 1 - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        size += static_cast<size_t>(got);
        if (size == sizeof(text) - 1) {
            char more;
            complete = read(file, &more, 1) == 0;
            break;
        }
    }
    close(file);
    text[size] = '\0';
    return complete;
}

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The line from start to its end, blanks around it dropped: [*from, *to).
static void TrimLine(const char *start, const char *end, const char **from, const char **to)
{
    while (start < end && IsBlank(*start))
        ++start;
    while (end > start && IsBlank(end[-1]))
        --end;
    *from = start;
    *to = end;
}

static bool LineIs(const char *from, const char *to, const char *text)
{
    for (; from < to && *text; ++from, ++text)
        if (*from != *text)
            return false;
    return from == to && !*text;
}

// The number a value holds: decimal, perhaps signed. False when it is none;
// one beyond an int's range holds no kind (-1).
static bool ParseNumber(const char *from, const char *to, int *value)
{
    bool negative = from < to && *from == '-';
    if (from < to && (*from == '-' || *from == '+'))
        ++from;
    if (from == to)
        return false;
    long long number = 0;
    for (; from < to; ++from) {
        if (*from < '0' || *from > '9')
            return false;
        if (number <= 0x7FFFFFFF)
            number = number * 10 + (*from - '0');
    }
    if (negative)
        number = -number;
    *value = number > 0x7FFFFFFF || number < -0x7FFFFFFF - 1 ? -1 : static_cast<int>(number);
    return true;
}

// The value of ModuleType in [Settings]; false when there is none.
static bool FindModuleType(const char *text, int *value)
{
    bool inSection = false;
    for (const char *line = text; *line;) {
        const char *end = line;
        while (*end && *end != '\n')
            ++end;
        const char *from, *to;
        TrimLine(line, end, &from, &to);
        if (from < to && *from == '[') {
            inSection = LineIs(from, to, SectionLine);
        } else if (inSection) {
            const char *equals = from;
            while (equals < to && *equals != '=')
                ++equals;
            const char *keyFrom, *keyTo, *valueFrom, *valueTo;
            TrimLine(from, equals, &keyFrom, &keyTo);
            if (equals < to && LineIs(keyFrom, keyTo, ModuleTypeKey)) {
                TrimLine(equals + 1, to, &valueFrom, &valueTo);
                return ParseNumber(valueFrom, valueTo, value);
            }
        }
        line = *end ? end + 1 : end;
    }
    return false;
}

int LoadModuleType(int defaultValue)
{
    char path[PATH_MAX], folder[PATH_MAX];
    static char text[SettingsFileLimit + 1];
    int value;
    if (!SettingsFilePath(path, folder) || !ReadSettingsFile(path, text) ||
        !FindModuleType(text, &value))
        return defaultValue;
    return value;
}

static bool WriteAll(int file, const char *bytes, size_t size)
{
    while (size > 0) {
        ssize_t written = write(file, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void SaveModuleType(int moduleType)
{
    char path[PATH_MAX], folder[PATH_MAX], temporary[PATH_MAX];
    if (!SettingsFilePath(path, folder) || !MakeConfigFolder(folder))
        return;
    int length = snprintf(temporary, sizeof(temporary), "%s.XXXXXX", path);
    if (length <= 0 || length >= static_cast<int>(sizeof(temporary)))
        return;
    char text[64];
    int size = snprintf(text, sizeof(text), "%s\n%s=%d\n", SectionLine, ModuleTypeKey, moduleType);
    int file = mkstemp(temporary);
    if (file < 0)
        return;
    // Complete and on disk before it takes the old file's place: a full disk
    // or a crash leaves the old file, never half of a new one.
    bool written = WriteAll(file, text, static_cast<size_t>(size)) && fsync(file) == 0;
    bool closed = close(file) == 0;
    if (!written || !closed || rename(temporary, path) != 0)
        unlink(temporary);
}
