/*
 * Converts between the host's wide strings and bytes in a code page or UTF-8. The public functions
 * choose the code page and flags, and ToWide and ToBytes do the work. The OEM pair and DecodeLine
 * without UTF-8 depend on the shared CodePage, so it must be set before texts are converted.
 */
#include "text_codes.h"

namespace {

// In force until SetHostCodePage is called.
UINT CodePage = 437;

const char Utf8Mark[] = "\xEF\xBB\xBF";

std::wstring ToWide(const std::string &text, UINT codePage, DWORD flags)
{
    // The system call fails for a length of zero, so empty text is answered here.
    if (text.empty())
        return std::wstring();
    int size = static_cast<int>(text.size());
    // The first call measures and the second converts. With the size given, no null is needed at
    // the end or added to the result.
    int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, &wide[0], length);
    return wide;
}

std::string ToBytes(const std::wstring &text, UINT codePage)
{
    if (text.empty())
        return std::string();
    int size = static_cast<int>(text.size());
    // For UTF-8 the system call refuses a replacement character, so it must be null there.
    const char *fallback = codePage == CP_UTF8 ? nullptr : "?";
    int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, fallback, nullptr);
    std::string bytes(length, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, &bytes[0], length, fallback, nullptr);
    return bytes;
}

}  // namespace

void SetHostCodePage(UINT codePage)
{
    CodePage = codePage;
}

UINT HostCodePage()
{
    return CodePage;
}

std::wstring FromCodePage(const std::string &text, UINT codePage)
{
    return ToWide(text, codePage, MB_USEGLYPHCHARS);
}

std::string ToCodePage(const std::wstring &text, UINT codePage)
{
    return ToBytes(text, codePage);
}

bool InCodePage(wchar_t ch, UINT codePage)
{
    char bytes[8];
    BOOL lost = FALSE;
    int length = WideCharToMultiByte(codePage, 0, &ch, 1, bytes, sizeof(bytes), nullptr, &lost);
    // A character that takes two bytes in a double-byte code page counts as not in it.
    return length == 1 && !lost;
}

std::wstring FromUtf8(const std::string &text)
{
    return ToWide(text, CP_UTF8, 0);
}

std::string ToUtf8(const std::wstring &text)
{
    return ToBytes(text, CP_UTF8);
}

std::wstring FromOem(const std::string &text)
{
    return FromCodePage(text, CodePage);
}

std::string ToOem(const std::wstring &text)
{
    return ToCodePage(text, CodePage);
}

std::wstring FromFileApi(const std::string &path)
{
    // Asks at each call, since a program can switch its file calls between the ANSI and OEM code
    // pages.
    return ToWide(path, AreFileApisANSI() ? CP_ACP : CP_OEMCP, 0);
}

bool HasUtf8Mark(const std::string &firstLine)
{
    // A line shorter than the mark compares unequal, so empty lines are fine.
    return firstLine.compare(0, 3, Utf8Mark) == 0;
}

std::wstring DecodeLine(const std::string &line, bool utf8)
{
    if (!utf8)
        return FromOem(line);
    return FromUtf8(HasUtf8Mark(line) ? line.substr(3) : line);
}
