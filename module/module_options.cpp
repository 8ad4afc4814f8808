/*
 * Supplies the default options, the texts of the numbered choices, and the removal of an extension
 * typed with a module name. The text functions use an option's number as a table index and give
 * null outside the table, so a caller can tell an unfit number from a valid one.
 */
#include "module_options.h"

#include "file_names.h"
#include "text.h"

// A text's position is its option number, so reordering a table changes what existing numbers
// mean.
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
    options->templateSet[0] = '\0';
    options->dropsTypedSuffix = true;
}

static TCHAR LowerAscii(TCHAR c)
{
    // Folding ASCII letters alone keeps the comparison the same in every locale.
    return c >= 'A' && c <= 'Z' ? static_cast<TCHAR>(c - 'A' + 'a') : c;
}

// True when the name's last part ends in the extension with a name before it.
static bool EndsInSuffix(const TCHAR *name, const TCHAR *extension)
{
    int nameLength = TextLength(name), length = TextLength(extension);
    int partLength = TextLength(LastPathPart(name));
    // Measured on the last part, so that `dir/.cpp` keeps its name when the extension is ".cpp":
    // four characters are not more than four.
    if (length == 0 || partLength <= length)
        return false;
    for (int i = 0; i < length; ++i)
        if (LowerAscii(name[nameLength - length + i]) != LowerAscii(extension[i]))
            return false;
    return true;
}

void DropTypedSuffix(TCHAR *name, const TCHAR *sourceExtension, const TCHAR *headerExtension)
{
    const TCHAR *const extensions[] = {sourceExtension, headerExtension};
    // At most one extension goes, the source one tried first: with ".cpp" and ".h", `a.h.cpp`
    // becomes `a.h`.
    for (const TCHAR *extension : extensions)
        if (EndsInSuffix(name, extension)) {
            name[TextLength(name) - TextLength(extension)] = '\0';
            return;
        }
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
