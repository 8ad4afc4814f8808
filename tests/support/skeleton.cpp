/*
 * Spells out, apart from the plugin's own code, what its output should be, so that tests can
 * compare the two byte for byte. The source and header texts are joined from the same rule line
 * and the caller's line end. Today's date and the module behind a typed name are worked out here
 * as well, each from its arguments or the local clock.
 */
#include "skeleton.h"

#include <stdio.h>
#include <time.h>

#ifdef _WIN32
#include <windows.h>
#endif

static const std::string Rule =
    "//---------------------------------------------------------------------------";

std::string ExpectedSource(const std::string &moduleName, const std::string &lineEnd)
{
    return Rule + lineEnd + "#include \"" + moduleName + ".h\"" + lineEnd + lineEnd + Rule +
           lineEnd;
}

std::string ExpectedHeader(const std::string &moduleName, const std::string &lineEnd)
{
    return Rule + lineEnd + "#ifndef " + moduleName + "H" + lineEnd + "#define " + moduleName +
           "H" + lineEnd + Rule + lineEnd + Rule + lineEnd + "#endif" + lineEnd;
}

std::string LocalToday(bool yearOnly)
{
    int year, month, day;
#ifdef _WIN32
    SYSTEMTIME now;
    GetLocalTime(&now);
    year = now.wYear;
    month = now.wMonth;
    day = now.wDay;
#else
    time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, unlike SYSTEMTIME above.
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
#endif
    char text[40];
    if (yearOnly)
        snprintf(text, sizeof(text), "%04d", year);
    else
        snprintf(text, sizeof(text), "%04d-%02d-%02d", year, month, day);
    return text;
}

static bool EndsInSuffix(const std::wstring &name, const std::wstring &suffix, size_t partStart)
{
    // Something must stand before the suffix in the last part: with "\\" as separator, "sub\\.c"
    // keeps its name. The test also keeps the index below from running under zero.
    if (name.size() - partStart <= suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        wchar_t letter = name[name.size() - suffix.size() + i];
        // Only the name's letters are lowered, so the suffix must come in lower case.
        if ((letter >= L'A' && letter <= L'Z' ? letter - L'A' + L'a' : letter) != suffix[i])
            return false;
    }
    return true;
}

std::wstring ModuleOfTypedName(const std::wstring &name, int kind, const std::wstring &separators)
{
    size_t separator = name.find_last_of(separators);
    size_t partStart = separator == std::wstring::npos ? 0 : separator + 1;
    // One suffix comes off at most: for kind 1, "Foo.h.cpp" gives "Foo.h", and "Foo.c" stays
    // whole.
    for (const std::wstring suffix : {kind == 0 ? L".c" : L".cpp", L".h"})
        if (EndsInSuffix(name, suffix, partStart))
            return name.substr(0, name.size() - suffix.size());
    return name;
}
