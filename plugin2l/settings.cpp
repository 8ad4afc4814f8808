// The module kind and the options in the plugin's own INI file, where
// far2l's bundled plugins keep theirs: <config>/plugins/quimbral/config.ini,
// section [Settings], the keys named as the 3.x build names its values. It
// needs no far2l function at all. A file missing, unreadable or garbled,
// and each value missing, of another form or out of range, gives the default
// without a word; a new file replaces the old only once it is complete on
// disk. Blanks around a value are not its own: a text whose ends are blanks
// is kept in double quotes.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "command_prefix.h"
#include "config_folder.h"
#include "../ports/posix/file_sync.h"
#include "../module/file_port.h"
#include "../module/host_port.h"
#include "../module/module_options.h"
#include "../module/utf8_conversion.h"

static const char SettingsFileName[] = "/config.ini";
static const char SectionLine[] = "[Settings]";

// The keys of [Settings], by their place in Keys.
enum SettingsKey {
    ModuleTypeKey,
    SourceSuffixKey,
    HeaderSuffixKey,
    GuardKey,
    LicenceFileKey,
    OpenInEditorKey,
    CommandPrefixKey,
    TemplateKey,
    KeyCount
};
static const char *const Keys[KeyCount] = {
    "ModuleType", "SourceSuffix",  "HeaderSuffix",  "Guard",
    "LicenceFile", "OpenInEditor", "CommandPrefix", "Template",
};

// More than the file this plugin writes ever holds (a licence path of
// PATH_MAX letters in UTF-8 included); a longer one is not its.
enum { SettingsFileLimit = 4 * MAX_PATH + 1024 };

// The file's bytes as read, a NUL among them included: every line is kept
// as it stood when the file is written again.
struct FileBytes {
    const char *text;
    size_t size;
};

static char FileText[SettingsFileLimit + 1];
static size_t FileTextSize;
// True from the moment the file is read for the kind until the options are
// next asked for: FileText then holds the file as read a moment before, and
// the command asks for its options right after its kind.
static bool KindJustRead;

static bool SettingsFilePath(char (&path)[PATH_MAX], char (&folder)[PATH_MAX])
{
    if (!PluginConfigFolder(folder))
        return false;
    int length = snprintf(path, sizeof(path), "%s%s", folder, SettingsFileName);
    return length > 0 && length < static_cast<int>(sizeof(path));
}

// Reads the whole file into text, *bytesRead its bytes; false when it cannot
// be read or is larger than the limit.
static bool ReadSettingsFile(const char *path, char (&text)[SettingsFileLimit + 1],
                             size_t *bytesRead)
{
    *bytesRead = 0;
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
    *bytesRead = complete ? size : 0;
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

// Where each key's value stands in [Settings], blanks around it dropped:
// the first line of a key counts; from is null for a key it does not hold.
struct SectionValues {
    const char *from[KeyCount], *to[KeyCount];
};

// The key the line's text names, or KeyCount for none of these.
static SettingsKey KeyNamed(const char *from, const char *to)
{
    for (int key = 0; key < KeyCount; ++key)
        if (LineIs(from, to, Keys[key]))
            return static_cast<SettingsKey>(key);
    return KeyCount;
}

// Every key's value, the file read through once.
static void FindValues(FileBytes file, SectionValues *values)
{
    for (int key = 0; key < KeyCount; ++key)
        values->from[key] = values->to[key] = nullptr;
    bool inSection = false;
    const char *last = file.text + file.size;
    for (const char *line = file.text; line < last;) {
        const char *end = line;
        while (end < last && *end != '\n')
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
            SettingsKey key = equals < lineTo ? KeyNamed(keyFrom, keyTo) : KeyCount;
            if (key != KeyCount && !values->from[key])
                TrimLine(equals + 1, lineTo, &values->from[key], &values->to[key]);
        }
        line = end < last ? end + 1 : end;
    }
}

// The key's number when it is one below limit (limit 0: any); else the value
// stays.
static bool GetNumber(const SectionValues &values, SettingsKey key, int limit, int *value)
{
    int number;
    if (!values.from[key] || !ParseNumber(values.from[key], values.to[key], &number))
        return false;
    if (limit && (number < 0 || number >= limit))
        return false;
    *value = number;
    return true;
}

// The key's text in value when it is UTF-8 without a NUL (which would cut
// it short) and fits in size letters; false otherwise, value then
// undefined. A text in double quotes is what stands between them, blanks at
// its ends kept.
static bool GetText(const SectionValues &values, SettingsKey key, wchar_t *value, int size)
{
    static char bytes[SettingsFileLimit + 1];
    static wchar_t letters[SettingsFileLimit + 1];
    const char *from = values.from[key], *to = values.to[key];
    if (!from)
        return false;
    if (to - from >= 2 && *from == '"' && to[-1] == '"') {
        ++from;
        --to;
    }
    size_t length = static_cast<size_t>(to - from);  // below the file's size
    for (size_t i = 0; i < length; ++i)
        if ((bytes[i] = from[i]) == '\0')
            return false;
    bytes[length] = '\0';
    if (!IsUtf8(bytes, length))
        return false;
    Utf8ToWide(bytes, letters, SettingsFileLimit + 1);
    return CopyText(value, size, letters);
}

// Reads the file into FileText: nothing (FileTextSize 0) when there is none
// yet, or it is not one of this plugin's.
static void ReadStoredFile()
{
    char path[PATH_MAX], folder[PATH_MAX];
    KindJustRead = false;
    FileTextSize = 0;
    if (SettingsFilePath(path, folder))
        ReadSettingsFile(path, FileText, &FileTextSize);
}

// The values in FileText, each missing or unfit one at its default.
static void StoredOptions(ModuleOptions *options)
{
    SectionValues file;
    FindValues(FileBytes{FileText, FileTextSize}, &file);
    DefaultModuleOptions(options);
    GetNumber(file, SourceSuffixKey, SourceSuffixCount, &options->sourceSuffix);
    GetNumber(file, HeaderSuffixKey, HeaderSuffixCount, &options->headerSuffix);
    GetNumber(file, GuardKey, GuardStyleCount, &options->guard);
    int openInEditor = 0;
    if (GetNumber(file, OpenInEditorKey, 2, &openInEditor))
        options->openInEditor = openInEditor != 0;
    // A text that does not fit stays at its default, never cut.
    static ModuleOptions read;
    if (GetText(file, LicenceFileKey, read.licenceFile, LicencePathSize))
        CopyText(options->licenceFile, LicencePathSize, read.licenceFile);
    if (GetText(file, TemplateKey, read.templateSet, TemplateSetNameSize))
        CopyText(options->templateSet, TemplateSetNameSize, read.templateSet);
    // A prefix far2l cannot take (not stored by the options dialog) counts
    // as the default.
    if (GetText(file, CommandPrefixKey, read.commandPrefix, CommandPrefixSize) &&
        PrefixFaultText(read.commandPrefix) == 0)
        CopyText(options->commandPrefix, CommandPrefixSize, read.commandPrefix);
}

int LoadModuleType(int defaultValue)
{
    ReadStoredFile();
    KindJustRead = true;
    SectionValues file;
    FindValues(FileBytes{FileText, FileTextSize}, &file);
    int kind = defaultValue;
    GetNumber(file, ModuleTypeKey, 0, &kind);
    return kind;
}

void LoadModuleOptions(ModuleOptions *options)
{
    if (!KindJustRead)
        ReadStoredFile();
    KindJustRead = false;
    StoredOptions(options);
}

// A key and the text of its value as the file holds it.
struct KeyValue {
    const char *key;
    const char *value;
};

static const char *NumberText(int value, char (&text)[16])
{
    snprintf(text, sizeof(text), "%d", value);
    return text;
}

// The UTF-8 of a text; one that starts or ends with a blank, which reading
// drops, or starts with a quote, which reading would take for one around
// it, in quotes. Null when it has no UTF-8.
static const char *QuotedText(const wchar_t *value, char (&bytes)[SettingsFileLimit + 3])
{
    size_t length;
    if (WideToUtf8(value, bytes + 1, sizeof(bytes) - 2, &length) != Utf8Result::Written)
        return nullptr;
    const char *shown = bytes + 1;
    if (length > 0 && (IsBlank(shown[0]) || IsBlank(shown[length - 1]) || shown[0] == '"')) {
        bytes[0] = '"';
        bytes[length + 1] = '"';
        bytes[length + 2] = '\0';
        shown = bytes;
    }
    return shown;
}

// Appends count bytes; false when they do not fit.
static bool Put(char *to, size_t size, size_t *used, const char *from, size_t count)
{
    if (count >= size - *used)
        return false;
    for (size_t i = 0; i < count; ++i)
        to[(*used)++] = from[i];
    to[*used] = '\0';
    return true;
}

static bool PutText(char *to, size_t size, size_t *used, const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    return Put(to, size, used, text, length);
}

static bool PutKeyLine(char *to, size_t size, size_t *used, const KeyValue &pair)
{
    return PutText(to, size, used, pair.key) && PutText(to, size, used, "=") &&
           PutText(to, size, used, pair.value) && PutText(to, size, used, "\n");
}

// Puts the lines of the keys not yet written; false when they do not fit.
static bool PutMissing(char *to, size_t size, size_t *used, const KeyValue *values, int count,
                       bool *written)
{
    for (int i = 0; i < count; ++i)
        if (!written[i] && !PutKeyLine(to, size, used, values[i]))
            return false;
        else
            written[i] = true;
    return true;
}

// The file's text with the keys' values set in [Settings] (replaced where
// they stand, else added at the section's end, the section added when there
// is none), every other line kept as it was; its size, 0 when it does not
// fit.
static size_t SetValues(FileBytes old, const KeyValue *values, int count, char *to, size_t size)
{
    bool written[8] = {};
    bool inSection = false, hadSection = false;
    size_t used = 0;
    to[0] = '\0';
    const char *oldEnd = old.text + old.size;
    for (const char *line = old.text; line < oldEnd;) {
        const char *end = line;
        while (end < oldEnd && *end != '\n')
            ++end;
        const char *from, *last;
        TrimLine(line, end, &from, &last);
        bool replaced = false;
        if (from < last && *from == '[') {
            if (inSection && !PutMissing(to, size, &used, values, count, written))
                return 0;
            inSection = LineIs(from, last, SectionLine);
            hadSection = hadSection || inSection;
        } else if (inSection) {
            const char *equals = from;
            while (equals < last && *equals != '=')
                ++equals;
            const char *keyFrom, *keyTo;
            TrimLine(from, equals, &keyFrom, &keyTo);
            for (int i = 0; i < count && equals < last; ++i)
                if (!written[i] && LineIs(keyFrom, keyTo, values[i].key)) {
                    if (!PutKeyLine(to, size, &used, values[i]))
                        return 0;
                    written[i] = replaced = true;
                }
        }
        if (!replaced && (!Put(to, size, &used, line, static_cast<size_t>(end - line)) ||
                          !PutText(to, size, &used, "\n")))
            return 0;
        line = end < oldEnd ? end + 1 : end;
    }
    if (!hadSection && !(PutText(to, size, &used, SectionLine) && PutText(to, size, &used, "\n")))
        return 0;
    return PutMissing(to, size, &used, values, count, written) ? used : 0;
}

// Sets the keys' values in the file as it is now (read again: the user may
// have had a dialog open for long, and another far2l may have written it
// meanwhile), in place of the old one only once the new one is complete on
// disk: a full disk or a crash leaves the old file, never half of a new one.
static void SaveValues(const KeyValue *values, int count)
{
    static char text[SettingsFileLimit + 1];
    char path[PATH_MAX], folder[PATH_MAX], temporary[PATH_MAX];
    if (!SettingsFilePath(path, folder) || !MakeConfigFolder(folder))
        return;
    int length = snprintf(temporary, sizeof(temporary), "%s.XXXXXX", path);
    if (length <= 0 || length >= static_cast<int>(sizeof(temporary)))
        return;
    // Nothing read: none yet, or not one of this plugin's.
    KindJustRead = false;
    ReadSettingsFile(path, FileText, &FileTextSize);
    size_t size = SetValues(FileBytes{FileText, FileTextSize}, values, count, text, sizeof(text));
    if (size == 0)
        return;
    int file = mkstemp(temporary);
    if (file < 0)
        return;
    int error;
    bool written = WritePortFile(file, text, size, &error) && SyncFileToDisk(file);
    bool closed = close(file) == 0;
    if (!written || !closed || rename(temporary, path) != 0)
        unlink(temporary);
}

// Only what was chosen is written: every other value stays as the user
// left it, one the plugin could not read included.
void SaveModuleType(int moduleType)
{
    char number[16];
    const KeyValue values[] = {{Keys[ModuleTypeKey], NumberText(moduleType, number)}};
    SaveValues(values, 1);
}

void SaveModuleOptions(const ModuleOptions &options)
{
    static char licence[SettingsFileLimit + 3], prefix[SettingsFileLimit + 3];
    static char templateSet[SettingsFileLimit + 3];
    char numbers[4][16];
    const KeyValue values[] = {
        {Keys[SourceSuffixKey], NumberText(options.sourceSuffix, numbers[0])},
        {Keys[HeaderSuffixKey], NumberText(options.headerSuffix, numbers[1])},
        {Keys[GuardKey], NumberText(options.guard, numbers[2])},
        {Keys[LicenceFileKey], QuotedText(options.licenceFile, licence)},
        {Keys[OpenInEditorKey], NumberText(options.openInEditor ? 1 : 0, numbers[3])},
        {Keys[CommandPrefixKey], QuotedText(options.commandPrefix, prefix)},
        {Keys[TemplateKey], QuotedText(options.templateSet, templateSet)},
    };
    for (const KeyValue &pair : values)
        if (!pair.value)
            return;  // a text with no UTF-8: the old file stays
    SaveValues(values, sizeof(values) / sizeof(values[0]));
}
