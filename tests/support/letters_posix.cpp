// The tests' spelling of names on POSIX: OEM bytes are those of code page
// 866, so that the shared tables' Cyrillic names are Cyrillic here too.
#include "letters.h"

#include <stdio.h>

// The letters of bytes 0x80..0xFF of code page 866.
static const wchar_t Cp866Upper[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Gives one letter per byte, so positions are kept. Bytes below 0x80 stand for themselves; the
// others index the table from 0x80, so that 0x80 becomes U+0410.
std::wstring OemLetters(const std::string &oem)
{
    std::wstring letters;
    for (unsigned char byte : oem)
        letters += byte < 0x80 ? static_cast<wchar_t>(byte) : Cp866Upper[byte - 0x80];
    return letters;
}

// Surrogates, 0xD800 to 0xDFFF, are in range but are no characters, so both directions of the
// UTF-8 conversion turn them down.
static bool IsScalarValue(unsigned long value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

std::string Utf8(const std::wstring &letters)
{
    std::string bytes;
    for (wchar_t letter : letters) {
        // Going through unsigned int keeps a negative wchar_t a 32-bit value, which is above
        // 0x10FFFF and so is replaced below.
        unsigned long value = static_cast<unsigned long>(static_cast<unsigned int>(letter));
        if (!IsScalarValue(value))
            value = 0xFFFD;
        if (value < 0x80) {
            bytes += static_cast<char>(value);
        } else if (value < 0x800) {
            // Two bytes carry 5 and 6 bits: U+0410 gives 0xC0 | 0x10 and 0x80 | 0x10, that is D0
            // 90.
            bytes += static_cast<char>(0xC0 | (value >> 6));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            bytes += static_cast<char>(0xE0 | (value >> 12));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            // The value is at most 0x10FFFF here, so the shift leaves no more than 4 and the lead
            // byte is at most 0xF4.
            bytes += static_cast<char>(0xF0 | (value >> 18));
            bytes += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return bytes;
}

std::string OemBytes(const std::wstring &letters)
{
    std::string bytes;
    for (wchar_t letter : letters) {
        // wchar_t is signed on x86 and unsigned on ARM: compared as the
        // value it holds, a negative one is no ASCII letter on either.
        if (static_cast<unsigned int>(letter) < 0x80) {
            bytes += static_cast<char>(letter);
            continue;
        }
        // The index in the table is the byte less 0x80; -1 means that the code page lacks the
        // letter.
        int found = -1;
        for (int i = 0; i < 128 && found < 0; ++i)
            if (Cp866Upper[i] == letter)
                found = i;
        if (found >= 0) {
            // U+0440 stands at index 0x60, so it becomes byte 0xE0.
            bytes += static_cast<char>(0x80 + found);
        } else {
            // Room for eight hex digits, since a 32-bit wchar_t may hold any value: the longest
            // text takes 13 characters and a null.
            char shown[20];
            snprintf(shown, sizeof(shown), "\x01<U+%04X>", static_cast<unsigned>(letter));
            bytes += shown;
        }
    }
    return bytes;
}

std::wstring Utf8Letters(const std::string &bytes)
{
    std::wstring letters;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // The number of continuation bytes the lead byte calls for, or -1 for a byte that can't
        // start a sequence: 0x80 to 0xBF continue one, 0xC0 and 0xC1 would only start overlong
        // forms, and from 0xF5 on the value would pass 0x10FFFF.
        int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
                  : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
        // The mask keeps the lead's payload bits: 0x1F for one continuation byte, 0x0F for two,
        // 0x07 for three.
        unsigned long value = extra <= 0 ? lead : lead & (0x3F >> extra);
        bool valid = extra >= 0;
        for (int k = 1; valid && k <= extra; ++k) {
            // The bound is tested before the byte is read, so a sequence cut off by the end of the
            // text is invalid.
            if (i + k >= bytes.size() || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                valid = false;
            else
                value = value << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        static const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms and surrogates: E0 80 80 decodes to 0, below the 0x800 that three
        // bytes start at. The test of valid comes first because extra may be -1, which is no
        // index.
        if (valid && (value < smallest[extra] || !IsScalarValue(value)))
            valid = false;
        letters += valid ? static_cast<wchar_t>(value) : L'\xFFFD';
        // After an invalid lead only one byte is skipped, so the bytes behind it are read afresh:
        // D0 41 gives U+FFFD and then "A".
        i += valid ? extra + 1 : 1;
    }
    return letters;
}

std::wstring NativeLetters(const std::string &spelled)
{
    std::wstring letters = OemLetters(spelled);
    for (wchar_t &letter : letters)
        if (letter == L'\\')
            letter = L'/';
    return letters;
}

std::string NativePath(const std::string &spelled)
{
    return Utf8(NativeLetters(spelled));
}

std::string SpelledLetters(const std::wstring &letters)
{
    // Separators are changed in a copy before the bytes are made; the backslash is ASCII and
    // passes OemBytes unchanged.
    std::wstring shown = letters;
    for (wchar_t &letter : shown)
        if (letter == L'/')
            letter = L'\\';
    return OemBytes(shown);
}

std::string SpelledName(const std::string &native)
{
    return SpelledLetters(Utf8Letters(native));
}
