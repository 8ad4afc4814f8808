/*
 * Converts names between OEM bytes, UTF-16 letters and UTF-8 with the Windows conversion calls,
 * and spells GUIDs as text. OemBytes takes its letters one at a time through OemByte, which reads
 * each byte back with OemLetters. The functions keep no state between calls.
 */
#include "letters.h"

#include <stdio.h>
#include <string.h>

std::wstring OemLetters(const std::string &oem)
{
    if (oem.empty())
        return std::wstring();
    std::wstring letters(oem.size(), L'\0');
    int length = MultiByteToWideChar(CP_OEMCP, 0, oem.data(), static_cast<int>(oem.size()),
                                     &letters[0], static_cast<int>(letters.size()));
    // A failed conversion returns 0, so the result is then empty and not a run of null letters.
    letters.resize(length > 0 ? length : 0);
    return letters;
}

std::string Utf8(const std::wstring &letters)
{
    if (letters.empty())
        return std::string();
    // Three bytes per unit are enough: a surrogate pair takes two units but only four bytes.
    std::string bytes(letters.size() * 3, '\0');
    int length = WideCharToMultiByte(CP_UTF8, 0, letters.data(), static_cast<int>(letters.size()),
                                     &bytes[0], static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(length > 0 ? length : 0);
    return bytes;
}

// The OEM byte of one letter, or false when the code page has none.
static bool OemByte(wchar_t letter, char *byte)
{
    BOOL lost = FALSE;
    int length = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, &letter, 1, byte, 1, nullptr,
                                     &lost);
    // The byte must also read back as the same letter, so a near match does not count.
    return length == 1 && !lost && OemLetters(std::string(1, *byte)) == std::wstring(1, letter);
}

std::string OemBytes(const std::wstring &letters)
{
    std::string bytes;
    for (wchar_t letter : letters) {
        char byte;
        if (OemByte(letter, &byte)) {
            bytes += byte;
        } else {
            char shown[16];
            snprintf(shown, sizeof(shown), "\x01<U+%04X>", static_cast<unsigned>(letter));
            bytes += shown;
        }
    }
    return bytes;
}

std::string GuidText(const GUID &guid)
{
    char text[40];
    // The text is 36 characters and a null, which fits in 40.
    snprintf(text, sizeof(text), "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
             static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
             guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
             guid.Data4[6], guid.Data4[7]);
    return text;
}

bool IsZeroGuid(const GUID &guid)
{
    static const GUID zero = {};
    return memcmp(&guid, &zero, sizeof(GUID)) == 0;
}
