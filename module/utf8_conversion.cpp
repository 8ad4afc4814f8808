#include "utf8_conversion.h"

static_assert(sizeof(wchar_t) == 4, "the conversion takes wchar_t for UTF-32");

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

bool Utf32ToUtf8(const wchar_t *text, char *bytes, size_t size, size_t *length)
{
    size_t used = 0;
    for (; *text; ++text) {
        unsigned long value = static_cast<unsigned long>(static_cast<unsigned int>(*text));
        if (!IsScalarValue(value))
            return false;
        char encoded[4];
        int count = EncodeValue(value, encoded);
        if (used + count >= size)
            return false;
        for (int i = 0; i < count; ++i)
            bytes[used++] = encoded[i];
    }
    if (used >= size)
        return false;
    bytes[used] = '\0';
    *length = used;
    return true;
}

// The value of the sequence at bytes, or -1 when none starts there; *count
// gets the bytes it takes.
static long DecodeValue(const unsigned char *bytes, int *count)
{
    unsigned char lead = bytes[0];
    int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
              : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
    *count = 1;
    if (extra < 0)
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

void Utf8ToUtf32(const char *bytes, wchar_t *text, size_t size)
{
    if (size == 0)
        return;
    const unsigned char *from = reinterpret_cast<const unsigned char *>(bytes);
    size_t used = 0;
    while (*from && used + 1 < size) {
        int count;
        long value = DecodeValue(from, &count);
        text[used++] = static_cast<wchar_t>(value < 0 ? 0xFFFD : value);
        from += count;
    }
    text[used] = L'\0';
}
