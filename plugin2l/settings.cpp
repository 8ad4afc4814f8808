// The module kind and the options in the plugin's own INI file, where
// far2l's bundled plugins keep theirs: <config>/plugins/quimbral/config.ini,
// section [Settings], the keys named as the 3.x build names its values. It
// needs no far2l function at all. A file missing, unreadable or garbled,
// and each value missing, of another form or out of range, gives the default
// without a word; a new file replaces the old only once it is complete on
// disk.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "command_prefix.h"
#include "config_folder.h"
#include "../module/host_port.h"
#include "../module/module_options.h"
#include "../module/utf8_conversion.h"

static const char SettingsFileName[] = "/config.ini";
static const char SectionLine[] = "[Settings]";
static const char ModuleTypeKey[] = "ModuleType";
static const char SourceSuffixKey[] = "SourceSuffix";
static const char HeaderSuffixKey[] = "HeaderSuffix";
static const char GuardKey[] = "Guard";
static const char LicenceFileKey[] = "LicenceFile";
static const char OpenInEditorKey[] = "OpenInEditor";
static const char CommandPrefixKey[] = "CommandPrefix";

// More than the file this plugin writes ever holds (a licence path of
// PATH_MAX letters in UTF-8 included); a longer one is not its.
enum { SettingsFileLimit = 4 * MAX_PATH + 1024 };

// What the file holds, each value at its default when it holds none.
struct StoredSettings {
    int moduleType;
    bool hasModuleType;
    ModuleOptions options;
};

static char FileText[SettingsFileLimit + 1];
static StoredSettings Stored;
// True from the moment the kind is saved until the options are next asked
// for: Stored then holds the file as read a moment before and written with
// the kind, and the command asks for its options right after saving it.
static bool KindJustSaved;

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

// The value of the key in [Settings], blanks around it dropped; false when
// there is none.
static bool FindValue(const char *text, const char *key, const char **from, const char **to)
{
    bool inSection = false;
    for (const char *line = text; *line;) {
        const char *end = line;
        while (*end && *end != '\n')
            ++end;
        const char *lineFrom, *lineTo;
        TrimLine(line, end, &lineFrom, &lineTo);
        if (lineFrom < lineTo && *lineFrom == '[') {
            inSection = LineIs(lineFrom, lineTo, SectionLine);
        } else if (inSection) {
            const char *equals = lineFrom;
            while (equals < lineTo && *equals != '=')
                ++equals;
            const char *keyFrom, *keyTo;
            TrimLine(lineFrom, equals, &keyFrom, &keyTo);
            if (equals < lineTo && LineIs(keyFrom, keyTo, key)) {
                TrimLine(equals + 1, lineTo, from, to);
                return true;
            }
        }
        line = *end ? end + 1 : end;
    }
    return false;
}

// The key's number when it is one below limit (limit 0: any); else the value
// stays.
static bool GetNumber(const char *text, const char *key, int limit, int *value)
{
    const char *from, *to;
    int number;
    if (!FindValue(text, key, &from, &to) || !ParseNumber(from, to, &number))
        return false;
    if (limit && (number < 0 || number >= limit))
        return false;
    *value = number;
    return true;
}

// The key's text when it is UTF-8 and fits; else the text stays.
static bool GetText(const char *text, const char *key, wchar_t *value, int size)
{
    const char *from, *to;
    static char bytes[SettingsFileLimit + 1];
    if (!FindValue(text, key, &from, &to) || to - from >= static_cast<long>(sizeof(bytes)))
        return false;
    size_t length = static_cast<size_t>(to - from);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = from[i];
    bytes[length] = '\0';
    // As many letters as the UTF-8 holds, each taking at least one byte.
    if (!IsUtf8(bytes, length) || length >= static_cast<size_t>(size) * 4)
        return false;
    static wchar_t letters[SettingsFileLimit + 1];
    Utf8ToWide(bytes, letters, SettingsFileLimit + 1);
    return CopyText(value, size, letters);
}

// Stored from the file, each value missing or unfit at its default.
static void LoadStored(StoredSettings *stored)
{
    KindJustSaved = false;
    stored->moduleType = 0;
    stored->hasModuleType = false;
    DefaultModuleOptions(&stored->options);
    char path[PATH_MAX], folder[PATH_MAX];
    if (!SettingsFilePath(path, folder) || !ReadSettingsFile(path, FileText))
        return;
    stored->hasModuleType = GetNumber(FileText, ModuleTypeKey, 0, &stored->moduleType);
    ModuleOptions &options = stored->options;
    GetNumber(FileText, SourceSuffixKey, SourceSuffixCount, &options.sourceSuffix);
    GetNumber(FileText, HeaderSuffixKey, HeaderSuffixCount, &options.headerSuffix);
    GetNumber(FileText, GuardKey, GuardStyleCount, &options.guard);
    int openInEditor = 0;
    if (GetNumber(FileText, OpenInEditorKey, 2, &openInEditor))
        options.openInEditor = openInEditor != 0;
    static ModuleOptions read;
    if (!GetText(FileText, LicenceFileKey, read.licenceFile, LicencePathSize))
        CopyText(read.licenceFile, LicencePathSize, options.licenceFile);
    CopyText(options.licenceFile, LicencePathSize, read.licenceFile);
    // A prefix far2l cannot take (not stored by the options dialog) counts
    // as the default.
    if (GetText(FileText, CommandPrefixKey, read.commandPrefix, CommandPrefixSize) &&
        PrefixFaultText(read.commandPrefix) == 0)
        CopyText(options.commandPrefix, CommandPrefixSize, read.commandPrefix);
}

int LoadModuleType(int defaultValue)
{
    LoadStored(&Stored);
    return Stored.hasModuleType ? Stored.moduleType : defaultValue;
}

void LoadModuleOptions(ModuleOptions *options)
{
    if (!KindJustSaved)
        LoadStored(&Stored);
    KindJustSaved = false;
    *options = Stored.options;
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

// Appends "key=value\n"; false when it does not fit.
static bool PutLine(char *text, size_t size, size_t *used, const char *key, const char *value)
{
    int length = snprintf(text + *used, size - *used, "%s=%s\n", key, value);
    if (length < 0 || static_cast<size_t>(length) >= size - *used)
        return false;
    *used += static_cast<size_t>(length);
    return true;
}

static bool PutNumber(char *text, size_t size, size_t *used, const char *key, int value)
{
    char number[16];
    snprintf(number, sizeof(number), "%d", value);
    return PutLine(text, size, used, key, number);
}

static bool PutText(char *text, size_t size, size_t *used, const char *key, const wchar_t *value)
{
    static char bytes[SettingsFileLimit];
    size_t length;
    return WideToUtf8(value, bytes, sizeof(bytes), &length) &&
           PutLine(text, size, used, key, bytes);
}

// The file's text for what is stored; its size, 0 when it does not fit.
static size_t SettingsText(const StoredSettings &stored, char *text, size_t size)
{
    const ModuleOptions &options = stored.options;
    int length = snprintf(text, size, "%s\n", SectionLine);
    if (length < 0 || static_cast<size_t>(length) >= size)
        return 0;
    size_t used = static_cast<size_t>(length);
    bool fits = (!stored.hasModuleType || PutNumber(text, size, &used, ModuleTypeKey, stored.moduleType)) &&
           PutNumber(text, size, &used, SourceSuffixKey, options.sourceSuffix) &&
           PutNumber(text, size, &used, HeaderSuffixKey, options.headerSuffix) &&
           PutNumber(text, size, &used, GuardKey, options.guard) &&
           PutText(text, size, &used, LicenceFileKey, options.licenceFile) &&
           PutNumber(text, size, &used, OpenInEditorKey, options.openInEditor ? 1 : 0) &&
           PutText(text, size, &used, CommandPrefixKey, options.commandPrefix);
    return fits ? used : 0;
}

// Writes what is stored as the new file, in place of the old one only once
// it is complete on disk: a full disk or a crash leaves the old file, never
// half of a new one.
static void SaveStored(const StoredSettings &stored)
{
    char path[PATH_MAX], folder[PATH_MAX], temporary[PATH_MAX];
    if (!SettingsFilePath(path, folder) || !MakeConfigFolder(folder))
        return;
    int length = snprintf(temporary, sizeof(temporary), "%s.XXXXXX", path);
    if (length <= 0 || length >= static_cast<int>(sizeof(temporary)))
        return;
    size_t size = SettingsText(stored, FileText, sizeof(FileText));
    if (size == 0)
        return;
    int file = mkstemp(temporary);
    if (file < 0)
        return;
    bool written = WriteAll(file, FileText, size) && fsync(file) == 0;
    bool closed = close(file) == 0;
    if (!written || !closed || rename(temporary, path) != 0)
        unlink(temporary);
}

void SaveModuleType(int moduleType)
{
    LoadStored(&Stored);
    Stored.moduleType = moduleType;
    Stored.hasModuleType = true;
    SaveStored(Stored);
    KindJustSaved = true;
}

void SaveModuleOptions(const ModuleOptions &options)
{
    LoadStored(&Stored);
    Stored.options = options;
    SaveStored(Stored);
}
