#include "module_options.h"

#include "text.h"

static const TCHAR *const SourceSuffixes[SourceSuffixCount] = {
    TEXT("cpp"), TEXT("cc"), TEXT("cxx"), TEXT("c++")};
static const TCHAR *const HeaderSuffixes[HeaderSuffixCount] = {
    TEXT("h"), TEXT("hpp"), TEXT("hh"), TEXT("hxx")};
static const TCHAR *const GuardStyles[GuardStyleCount] = {
    TEXT("NameH"), TEXT("NAME_H"), TEXT("#pragma once")};

static const TCHAR DefaultCommandPrefix[] = TEXT("module");

void DefaultModuleOptions(ModuleOptions *options)
{
    options->sourceSuffix = SuffixCpp;
    options->headerSuffix = SuffixH;
    options->guard = GuardNameH;
    options->openInEditor = false;
    options->licenceFile[0] = '\0';
    CopyText(options->commandPrefix, CommandPrefixSize, DefaultCommandPrefix);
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
