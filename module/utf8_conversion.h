// UTF-32 (the wide strings of a build whose wchar_t has 4 bytes) to UTF-8
// and back, by the project's own rules rather than the locale's: names on
// disk are UTF-8 whatever locale the host runs in.
#pragma once

#include <stddef.h>

// Writes the UTF-8 of text with its NUL into bytes; false when text holds a
// value that is not a Unicode scalar value (a surrogate, or above 0x10FFFF)
// or the result does not fit. *length gets the bytes without the NUL.
bool Utf32ToUtf8(const wchar_t *text, char *bytes, size_t size, size_t *length);

// Writes the letters of UTF-8 bytes with a NUL into text, as many as fit;
// a byte that starts no valid sequence becomes U+FFFD.
void Utf8ToUtf32(const char *bytes, wchar_t *text, size_t size);
