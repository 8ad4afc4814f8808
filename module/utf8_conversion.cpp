#include "utf8_conversion.h"

// Windows' wchar_t holds UTF-16, that of Linux and macOS UTF-32.
static const bool WideIsUtf16 = sizeof(wchar_t) == 2;

static bool IsScalarValue(unsigned long value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// The UTF-8 of one scalar value; the number of bytes.
static int EncodeValue(unsigned long value, char (&out)[4])
{
    if (value < 0x80) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    if (value < 0x800) {
        out[0] = static_cast<char>(0xC0 | (value >> 6));
        out[1] = static_cast<char>(0x80 | (value & 0x3F));
        return 2;
    }
    if (value < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (value >> 12));
        out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (value & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (value >> 18));
    out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (value & 0x3F));
    return 4;
}

// The value of the character at text, which takes *units units; a
// surrogate not in a pair stays as it is, for the caller to refuse.
static unsigned long WideValue(const wchar_t *text, int *units)
{
    unsigned long value = static_cast<unsigned long>(static_cast<unsigned int>(text[0]));
    unsigned long next = static_cast<unsigned long>(static_cast<unsigned int>(text[1]));
    *units = 1;
    if (WideIsUtf16 && value >= 0xD800 && value <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
        *units = 2;
        return 0x10000 + ((value - 0xD800) << 10) + (next - 0xDC00);
    }
    return value;
}

Utf8Result WideToUtf8(const wchar_t *text, char *bytes, size_t size, size_t *length)
{
    size_t used = 0;
    bool fits = size > 0;
    for (int units = 1; *text; text += units) {
        unsigned long value = WideValue(text, &units);
        if (!IsScalarValue(value))
            return Utf8Result::NotUnicode;
        char encoded[4];
        int count = EncodeValue(value, encoded);
        // Past the end the rest is still read, for a value that is no character.
        fits = fits && used + count < size;
        for (int i = 0; fits && i < count; ++i)
            bytes[used++] = encoded[i];
    }
    if (!fits)
        return Utf8Result::TooLong;
    bytes[used] = '\0';
    *length = used;
    return Utf8Result::Written;
}

// The value of the sequence at bytes, of which left are there, or -1 when
// none starts there; *count gets the bytes it takes.
static long DecodeValue(const unsigned char *bytes, size_t left, int *count)
{
    unsigned char lead = bytes[0];
    int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
              : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
    *count = 1;
    if (extra < 0 || static_cast<size_t>(extra) >= left)
        return -1;
    unsigned long value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return -1;
        value = value << 6 | (bytes[i] & 0x3F);
    }
    static const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[extra] || !IsScalarValue(value))
        return -1;
    *count = extra + 1;
    return static_cast<long>(value);
}

bool IsUtf8(const char *bytes, size_t size)
{
    const unsigned char *from = reinterpret_cast<const unsigned char *>(bytes);
    for (size_t at = 0; at < size;) {
        int count;
        if (from[at] < 0x80)
            ++at;  // most texts are mostly ASCII
        else if (DecodeValue(from + at, size - at, &count) < 0)
            return false;
        else
            at += static_cast<size_t>(count);
    }
    return true;
}

void Utf8ToWide(const char *bytes, wchar_t *text, size_t size)
{
    if (size == 0)
        return;
    const unsigned char *from = reinterpret_cast<const unsigned char *>(bytes);
    size_t used = 0;
    // A NUL ends the text, and no sequence goes past it: four bytes or the
    // NUL are always there to look at.
    while (*from && used + 1 < size) {
        int count;
        long value = DecodeValue(from, 4, &count);
        if (value < 0)
            value = 0xFFFD;
        if (WideIsUtf16 && value >= 0x10000) {
            if (used + 2 >= size)
                break;  // a pair is never cut in two
            text[used++] = static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
            value = 0xDC00 + ((value - 0x10000) & 0x3FF);
        }
        text[used++] = static_cast<wchar_t>(value);
        from += count;
    }
    text[used] = L'\0';
}
