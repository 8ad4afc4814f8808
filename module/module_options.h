// The options of the Unicode build: how a new module's files are named and
// guarded, the licence text put on top of them, whether the new source opens
// in the editor, and the host's command-line prefix. The single-byte build
// has none of them and writes what the defaults write.
#pragma once

#include "portable.h"

enum SourceSuffix { SuffixCpp, SuffixCc, SuffixCxx, SuffixCPlusPlus, SourceSuffixCount };
enum HeaderSuffix { SuffixH, SuffixHpp, SuffixHh, SuffixHxx, HeaderSuffixCount };
enum GuardStyle { GuardNameH, GuardUpperH, GuardPragmaOnce, GuardStyleCount };

enum { LicencePathSize = MAX_PATH, CommandPrefixSize = 32 };

struct ModuleOptions {
    int sourceSuffix;  // of a C++ module; C keeps ".c"
    int headerSuffix;  // of a C++ module; C keeps ".h"
    int guard;
    bool openInEditor;
    TCHAR licenceFile[LicencePathSize];  // empty: no licence
    TCHAR commandPrefix[CommandPrefixSize];  // empty: none
};

void DefaultModuleOptions(ModuleOptions *options);

// The suffixes as the choices list them, without the dot; null past the end.
const TCHAR *SourceSuffixText(int suffix);
const TCHAR *HeaderSuffixText(int suffix);
// The guard forms as the choice lists them; null past the end.
const TCHAR *GuardStyleText(int guard);

// Why the host's command line could not take a prefix.
enum PrefixFault { PrefixFine, PrefixHasColon, PrefixHasBlank, PrefixHasSlash, PrefixIsDrive };

// The host offers a line to plugins by the text before its first colon, not
// after a slash, and reads a single Latin letter as a drive.
PrefixFault CheckCommandPrefix(const TCHAR *prefix);

// Copies text into to, at most size - 1 characters; false when it was cut.
bool CopyOptionText(TCHAR *to, int size, const TCHAR *text);
