#include "licence_text.h"

#include "messages.h"
#include "utf8_conversion.h"

// The file as read, one byte over the limit to tell a file too large, and
// the text made of it: each line end may grow to two bytes, and the last
// line gains one.
static char RawBytes[MaxLicenceFileSize + 1];
static char TextBytes[2 * MaxLicenceFileSize + 2];

// Copies the text with every LF, CR and CR LF made the system's line end
// and the last line ended; `to` holds twice the size and two bytes more.
static void EndLines(const char *from, size_t size, LicenceText *text)
{
    const char *lineEnd = PortLineEnd();
    size_t used = 0;
    int lines = 0;
    bool ended = true;
    for (size_t i = 0; i < size; ++i) {
        ended = from[i] == '\r' || from[i] == '\n';
        if (!ended) {
            text->bytes[used++] = from[i];
            continue;
        }
        if (from[i] == '\r' && i + 1 < size && from[i + 1] == '\n')
            ++i;
        for (const char *c = lineEnd; *c; ++c)
            text->bytes[used++] = *c;
        ++lines;
    }
    if (!ended) {
        for (const char *c = lineEnd; *c; ++c)
            text->bytes[used++] = *c;
        ++lines;
    }
    text->size = used;
    text->lines = lines;
}

// The raw bytes made a licence text, or the fault that they are not UTF-8.
static LicenceFault MakeLicenceText(size_t size, LicenceText *text)
{
    const char *from = RawBytes;
    const unsigned char *mark = reinterpret_cast<const unsigned char *>(RawBytes);
    if (size >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
        from += 3;
        size -= 3;
    }
    if (!IsUtf8(from, size))
        return LicenceNotUtf8;
    text->bytes = TextBytes;
    EndLines(from, size, text);
    return LicenceRead;
}

LicenceFault ReadLicenceFile(const TCHAR *fileName, LicenceText *text, int *systemError)
{
    *text = LicenceText{nullptr, 0, 0};
    size_t size = 0;
    switch (ReadPortFile(fileName, RawBytes, MaxLicenceFileSize, &size, systemError)) {
    case PortReadWhole:
        *systemError = 0;
        return MakeLicenceText(size, text);
    case PortReadMissing:
        return LicenceMissing;
    case PortReadTooLarge:
        return LicenceTooLarge;
    case PortReadFailed:
        break;
    }
    return LicenceUnreadable;
}

bool ReadTypedLicence(const TCHAR *typed, ModuleFolder where, const TCHAR *folder,
                      LicenceText *text, CommandFailure *failure)
{
    static TCHAR placed[ModuleFileNameSize];
    int error = 0;
    LicenceFault fault = PlaceName(typed, where, folder, placed)
                             ? ReadLicenceFile(placed, text, &error)
                             : LicenceMissing;
    static const int texts[] = {0, MsgLicenceMissing, MsgLicenceUnreadable, MsgLicenceTooLarge,
                                MsgLicenceNotUtf8};
    *failure = CommandFailure{texts[fault], typed, fault == LicenceUnreadable ? error : 0};
    return fault == LicenceRead;
}

static void PutNumber(char *to, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        to[i] = static_cast<char>('0' + value % 10);
}

void SetLicenceDate(LicenceValues *values, const PortDate &today)
{
    PutNumber(values->year, today.year, 4);
    values->year[4] = '\0';
    PutNumber(values->date, today.year, 4);
    values->date[4] = '-';
    PutNumber(values->date + 5, today.month, 2);
    values->date[7] = '-';
    PutNumber(values->date + 8, today.day, 2);
    values->date[10] = '\0';
}

// The length of word when the text at `at` starts with it, else 0.
static size_t Matches(const LicenceText &text, size_t at, const char *word)
{
    size_t length = 0;
    for (; word[length]; ++length)
        if (at + length >= text.size || text.bytes[at + length] != word[length])
            return 0;
    return length;
}

static size_t PutText(char *to, size_t used, const char *value)
{
    size_t length = 0;
    for (; value[length]; ++length)
        if (to)
            to[used + length] = value[length];
    return length;
}

size_t FillLicence(const LicenceText &text, const LicenceValues &values, char *to)
{
    struct Placeholder {
        const char *word;
        const char *value;
    };
    const Placeholder placeholders[] = {{"%%", "%"},
                                        {"%FILE%", values.file},
                                        {"%MODULE%", values.module},
                                        {"%YEAR%", values.year},
                                        {"%DATE%", values.date}};
    size_t used = 0;
    for (size_t at = 0; at < text.size;) {
        size_t matched = 0;
        if (text.bytes[at] == '%')
            for (const Placeholder &placeholder : placeholders)
                if ((matched = Matches(text, at, placeholder.word)) != 0) {
                    used += PutText(to, used, placeholder.value);
                    break;
                }
        if (matched) {
            at += matched;
            continue;
        }
        if (to)
            to[used] = text.bytes[at];
        ++used;
        ++at;
    }
    return used;
}
