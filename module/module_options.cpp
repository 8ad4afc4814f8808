#include "module_options.h"

static const TCHAR *const SourceSuffixes[SourceSuffixCount] = {
    TEXT("cpp"), TEXT("cc"), TEXT("cxx"), TEXT("c++")};
static const TCHAR *const HeaderSuffixes[HeaderSuffixCount] = {
    TEXT("h"), TEXT("hpp"), TEXT("hh"), TEXT("hxx")};
static const TCHAR *const GuardStyles[GuardStyleCount] = {
    TEXT("NameH"), TEXT("NAME_H"), TEXT("#pragma once")};

static const TCHAR DefaultCommandPrefix[] = TEXT("module");

bool CopyOptionText(TCHAR *to, int size, const TCHAR *text)
{
    int length = 0;
    for (; text[length] && length < size - 1; ++length)
        to[length] = text[length];
    to[length] = '\0';
    return text[length] == '\0';
}

void DefaultModuleOptions(ModuleOptions *options)
{
    options->sourceSuffix = SuffixCpp;
    options->headerSuffix = SuffixH;
    options->guard = GuardNameH;
    options->openInEditor = false;
    options->licenceFile[0] = '\0';
    CopyOptionText(options->commandPrefix, CommandPrefixSize, DefaultCommandPrefix);
}

const TCHAR *SourceSuffixText(int suffix)
{
    return suffix >= 0 && suffix < SourceSuffixCount ? SourceSuffixes[suffix] : nullptr;
}

const TCHAR *HeaderSuffixText(int suffix)
{
    return suffix >= 0 && suffix < HeaderSuffixCount ? HeaderSuffixes[suffix] : nullptr;
}

const TCHAR *GuardStyleText(int guard)
{
    return guard >= 0 && guard < GuardStyleCount ? GuardStyles[guard] : nullptr;
}

static bool IsLatinLetter(TCHAR c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

PrefixFault CheckCommandPrefix(const TCHAR *prefix)
{
    for (const TCHAR *c = prefix; *c; ++c) {
        if (*c == ':')
            return PrefixHasColon;
        if (*c == ' ' || *c == '\t')
            return PrefixHasBlank;
        if (*c == '\\' || *c == '/')
            return PrefixHasSlash;
    }
    if (IsLatinLetter(prefix[0]) && !prefix[1])
        return PrefixIsDrive;
    return PrefixFine;
}
