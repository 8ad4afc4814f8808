// Wide strings (UTF-16 on Windows, UTF-32 where wchar_t has 4 bytes) to
// UTF-8 and back, by the project's own rules rather than the locale's: the
// names in the files, and names on disk in far2l, are UTF-8 whatever the
// locale.
#pragma once

#include <stddef.h>

// What a conversion to UTF-8 gave; no number, so that no caller takes it
// for the true or false of a success.
enum class Utf8Result {
    Written,     // all of it, with its NUL
    NotUnicode,  // a value that is no Unicode scalar value: a surrogate not
                 // in a pair, or above 0x10FFFF
    TooLong,     // a text of characters only, too long for the bytes
};

// Writes the UTF-8 of text with its NUL into bytes, of which there are size;
// *length gets the bytes without the NUL. A value that is no character is
// told before a length that does not fit, wherever it stands: with size 0
// (bytes may then be null) it tells only whether there is one.
Utf8Result WideToUtf8(const wchar_t *text, char *bytes, size_t size, size_t *length);

// Writes the letters of UTF-8 bytes with a NUL into text, as many as fit;
// a byte that starts no valid sequence becomes U+FFFD.
void Utf8ToWide(const char *bytes, wchar_t *text, size_t size);

// True when the size bytes are UTF-8 throughout: no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(const char *bytes, size_t size);
