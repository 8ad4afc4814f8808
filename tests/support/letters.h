// Names as the tests spell them (bytes of the OEM code page, which the file
// functions are switched to) and as the letters they stand for.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

// The letters of OEM bytes, in UTF-16 (natively: code page 866, in UTF-32).
std::wstring OemLetters(const std::string &oem);
// UTF-8 of UTF-16 (natively UTF-32) letters; a lone surrogate, or natively
// any value that is no Unicode character, becomes U+FFFD.
std::string Utf8(const std::wstring &letters);
// The OEM bytes of letters. A letter the OEM code page lacks is spelled
// "<U+XXXX>" after a 0x01 byte, so that it equals no OEM name of a test.
std::string OemBytes(const std::wstring &letters);
#ifndef _WIN32
// The letters of UTF-8 bytes; a byte that starts no valid sequence becomes
// U+FFFD.
std::wstring Utf8Letters(const std::string &bytes);
// The tests' spelling of a path (OEM bytes, "\\" between folders) as the
// system takes it: UTF-8 of its letters with "/" between folders.
std::string NativePath(const std::string &spelled);
// The letters of such a spelling, "/" between folders, as far2l gets them.
std::wstring NativeLetters(const std::string &spelled);
// A name from the system (UTF-8, "/") in the tests' spelling.
std::string SpelledName(const std::string &native);
// Letters from far2l ("/" between folders) in the tests' spelling.
std::string SpelledLetters(const std::wstring &letters);
#else
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
std::string GuidText(const GUID &guid);
bool IsZeroGuid(const GUID &guid);
#endif
