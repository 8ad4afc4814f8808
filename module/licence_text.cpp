#include "licence_text.h"

static char *AllocateBytes(DWORD size)
{
    return static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, size ? size : 1));
}

void FreeLicenceText(LicenceText *text)
{
    if (text->bytes)
        HeapFree(GetProcessHeap(), 0, text->bytes);
    *text = LicenceText{nullptr, 0, 0};
}

// The length of the UTF-8 sequence at bytes[0], or 0 when it is not one:
// no overlong forms, no surrogates, nothing above U+10FFFF.
static DWORD Utf8SequenceLength(const unsigned char *bytes, DWORD left)
{
    unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    DWORD length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                   : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                  : 0;
    if (length == 0 || length > left)
        return 0;
    for (DWORD i = 1; i < length; ++i)
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
    unsigned char second = bytes[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

static bool IsUtf8(const unsigned char *bytes, DWORD size)
{
    for (DWORD at = 0; at < size;) {
        DWORD length = Utf8SequenceLength(bytes + at, size - at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Copies the text with every LF, CR and CR LF made CR LF and the last line
// ended; `to` holds twice the size and two bytes more.
static void EndLinesWithCrLf(const char *from, DWORD size, LicenceText *text)
{
    DWORD used = 0;
    int lines = 0;
    for (DWORD i = 0; i < size; ++i) {
        if (from[i] != '\r' && from[i] != '\n') {
            text->bytes[used++] = from[i];
            continue;
        }
        if (from[i] == '\r' && i + 1 < size && from[i + 1] == '\n')
            ++i;
        text->bytes[used++] = '\r';
        text->bytes[used++] = '\n';
        ++lines;
    }
    if (used > 0 && text->bytes[used - 1] != '\n') {
        text->bytes[used++] = '\r';
        text->bytes[used++] = '\n';
        ++lines;
    }
    text->size = used;
    text->lines = lines;
}

// Reads at most MaxLicenceFileSize + 1 bytes of the file into a new buffer.
static LicenceFault ReadWholeFile(const TCHAR *fileName, char **bytes, DWORD *size,
                                  DWORD *systemError)
{
    HANDLE file = CreateFile(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *systemError = GetLastError();
        bool missing = *systemError == ERROR_FILE_NOT_FOUND || *systemError == ERROR_PATH_NOT_FOUND;
        return missing ? LicenceMissing : LicenceUnreadable;
    }
    *bytes = AllocateBytes(MaxLicenceFileSize + 1);
    *size = 0;
    LicenceFault fault = *bytes ? LicenceRead : LicenceUnreadable;
    while (fault == LicenceRead && *size <= MaxLicenceFileSize) {
        DWORD got = 0;
        if (!ReadFile(file, *bytes + *size, MaxLicenceFileSize + 1 - *size, &got, nullptr)) {
            *systemError = GetLastError();
            fault = LicenceUnreadable;
        } else if (got == 0) {
            break;
        }
        *size += got;
    }
    CloseHandle(file);
    if (fault == LicenceRead && *size > MaxLicenceFileSize)
        fault = LicenceTooLarge;
    return fault;
}

LicenceFault ReadLicenceFile(const TCHAR *fileName, LicenceText *text, DWORD *systemError)
{
    *text = LicenceText{nullptr, 0, 0};
    *systemError = 0;
    char *raw = nullptr;
    DWORD size = 0;
    LicenceFault fault = ReadWholeFile(fileName, &raw, &size, systemError);
    const unsigned char *from = reinterpret_cast<const unsigned char *>(raw);
    if (fault == LicenceRead && size >= 3 && from[0] == 0xEF && from[1] == 0xBB && from[2] == 0xBF) {
        from += 3;
        size -= 3;
    }
    if (fault == LicenceRead && !IsUtf8(from, size))
        fault = LicenceNotUtf8;
    if (fault == LicenceRead) {
        text->bytes = AllocateBytes(2 * size + 2);
        if (text->bytes)
            EndLinesWithCrLf(reinterpret_cast<const char *>(from), size, text);
        else
            fault = LicenceUnreadable;
    }
    if (raw)
        HeapFree(GetProcessHeap(), 0, raw);
    return fault;
}

static void PutNumber(char *to, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        to[i] = static_cast<char>('0' + value % 10);
}

void SetLicenceDate(LicenceValues *values)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    PutNumber(values->year, now.wYear, 4);
    values->year[4] = '\0';
    PutNumber(values->date, now.wYear, 4);
    values->date[4] = '-';
    PutNumber(values->date + 5, now.wMonth, 2);
    values->date[7] = '-';
    PutNumber(values->date + 8, now.wDay, 2);
    values->date[10] = '\0';
}

// The length of word when the text at `at` starts with it, else 0.
static DWORD Matches(const LicenceText &text, DWORD at, const char *word)
{
    DWORD length = 0;
    for (; word[length]; ++length)
        if (at + length >= text.size || text.bytes[at + length] != word[length])
            return 0;
    return length;
}

static DWORD PutText(char *to, DWORD used, const char *value)
{
    DWORD length = 0;
    for (; value[length]; ++length)
        if (to)
            to[used + length] = value[length];
    return length;
}

DWORD FillLicence(const LicenceText &text, const LicenceValues &values, char *to)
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
    DWORD used = 0;
    for (DWORD at = 0; at < text.size;) {
        DWORD matched = 0;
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
