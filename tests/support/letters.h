// Names as the tests spell them (bytes of the OEM code page, which the file
// functions are switched to) and as the letters they stand for.
#pragma once

#include <windows.h>

#include <string>

// The letters of OEM bytes, in UTF-16.
std::wstring OemLetters(const std::string &oem);
// UTF-8 of UTF-16 letters; a lone surrogate becomes U+FFFD.
std::string Utf8(const std::wstring &letters);
// The OEM bytes of letters. A letter the OEM code page lacks is spelled
// "<U+XXXX>" after a 0x01 byte, so that it equals no OEM name of a test.
std::string OemBytes(const std::wstring &letters);
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX".
std::string GuidText(const GUID &guid);
bool IsZeroGuid(const GUID &guid);
