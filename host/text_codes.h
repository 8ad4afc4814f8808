// The host's texts are wide (UTF-16, one cell per character); plugins of the
// 1.x interface, the files without a byte-order mark and the file names of
// the A calls come in code pages, and these are the conversions.
#pragma once

#include <windows.h>

#include <string>

// The console's OEM code page, which 1.x plugins' texts are in; set once at
// start-up.
void SetHostCodePage(UINT codePage);
UINT HostCodePage();

// Bytes of a code page as the console shows them: control codes become
// their glyphs (0x07 the bullet, 0x19 the down arrow).
std::wstring FromCodePage(const std::string &text, UINT codePage);
// Characters the code page lacks become '?'.
std::string ToCodePage(const std::wstring &text, UINT codePage);
bool InCodePage(wchar_t ch, UINT codePage);

std::wstring FromUtf8(const std::string &text);
std::string ToUtf8(const std::wstring &text);

// In the host's code page: the texts of 1.x plugins.
std::wstring FromOem(const std::string &text);
std::string ToOem(const std::wstring &text);

// A path as the A file calls give it, in whichever code page they use.
std::wstring FromFileApi(const std::string &path);

// Text files of plugins (.lng, .hlf): a UTF-8 byte-order mark says UTF-8 and
// is dropped; without one the bytes are in the host's code page.
bool HasUtf8Mark(const std::string &firstLine);
std::wstring DecodeLine(const std::string &line, bool utf8);
