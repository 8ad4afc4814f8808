#include "licence_text.h"

void FreeLicenceText(LicenceText *text)
{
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

// The file last read, kept while the plugin is loaded: a run whose licence
// file has the same name, size and time of last change takes it as it is,
// as make takes a file that has not changed since, without reading it again.
struct KeptLicence {
    bool valid;
    TCHAR fileName[MAX_PATH];
    DWORD sizeLow, sizeHigh;
    FILETIME lastWrite;
    LicenceText text;
};
static KeptLicence Kept;
static char RawBytes[MaxLicenceFileSize + 1];
static char TextBytes[2 * MaxLicenceFileSize + 2];

static bool SameFileName(const TCHAR *a, const TCHAR *b)
{
    int i = 0;
    for (; a[i] && a[i] == b[i]; ++i) {
    }
    return a[i] == b[i];
}

static bool IsKept(const TCHAR *fileName, const WIN32_FILE_ATTRIBUTE_DATA &data)
{
    return Kept.valid && SameFileName(Kept.fileName, fileName) &&
           Kept.sizeLow == data.nFileSizeLow && Kept.sizeHigh == data.nFileSizeHigh &&
           CompareFileTime(&Kept.lastWrite, &data.ftLastWriteTime) == 0;
}

static void KeepLicence(const TCHAR *fileName, const WIN32_FILE_ATTRIBUTE_DATA &data,
                        const LicenceText &text)
{
    Kept.valid = lstrlen(fileName) < MAX_PATH;
    if (!Kept.valid)
        return;
    lstrcpy(Kept.fileName, fileName);
    Kept.sizeLow = data.nFileSizeLow;
    Kept.sizeHigh = data.nFileSizeHigh;
    Kept.lastWrite = data.ftLastWriteTime;
    Kept.text = text;
}

// Reads at most MaxLicenceFileSize + 1 bytes of the file into RawBytes.
static LicenceFault ReadWholeFile(const TCHAR *fileName, DWORD *size, DWORD *systemError)
{
    HANDLE file = CreateFile(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *systemError = GetLastError();
        bool missing = *systemError == ERROR_FILE_NOT_FOUND || *systemError == ERROR_PATH_NOT_FOUND;
        return missing ? LicenceMissing : LicenceUnreadable;
    }
    *size = 0;
    LicenceFault fault = LicenceRead;
    while (fault == LicenceRead && *size <= MaxLicenceFileSize) {
        DWORD got = 0;
        if (!ReadFile(file, RawBytes + *size, MaxLicenceFileSize + 1 - *size, &got, nullptr)) {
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

// The raw bytes made a licence text, or the fault that they are not UTF-8.
static LicenceFault MakeLicenceText(DWORD size, LicenceText *text)
{
    const unsigned char *from = reinterpret_cast<const unsigned char *>(RawBytes);
    if (size >= 3 && from[0] == 0xEF && from[1] == 0xBB && from[2] == 0xBF) {
        from += 3;
        size -= 3;
    }
    if (!IsUtf8(from, size))
        return LicenceNotUtf8;
    text->bytes = TextBytes;
    EndLinesWithCrLf(reinterpret_cast<const char *>(from), size, text);
    return LicenceRead;
}

LicenceFault ReadLicenceFile(const TCHAR *fileName, LicenceText *text, DWORD *systemError)
{
    *text = LicenceText{nullptr, 0, 0};
    *systemError = 0;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesEx(fileName, GetFileExInfoStandard, &data)) {
        *systemError = GetLastError();
        bool missing = *systemError == ERROR_FILE_NOT_FOUND || *systemError == ERROR_PATH_NOT_FOUND;
        return missing ? LicenceMissing : LicenceUnreadable;
    }
    if (data.nFileSizeHigh || data.nFileSizeLow > MaxLicenceFileSize)
        return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? LicenceUnreadable
                                                                  : LicenceTooLarge;
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsKept(fileName, data)) {
        *text = Kept.text;
        return LicenceRead;
    }
    Kept.valid = false;
    DWORD size = 0;
    LicenceFault fault = ReadWholeFile(fileName, &size, systemError);
    if (fault == LicenceRead)
        fault = MakeLicenceText(size, text);
    if (fault == LicenceRead)
        KeepLicence(fileName, data, *text);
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
