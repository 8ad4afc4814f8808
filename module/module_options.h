// The options of the command: how a new module's files are named and
// guarded, the licence text put on top of them, whether the new source opens
// in the editor, and the host's command-line prefix. A host with no options
// (the 1.x one) gives their defaults, which write the classic files.
#pragma once

#include "portable.h"
#include "template_sets.h"
#include "text.h"

enum SourceSuffix { SuffixCpp, SuffixCc, SuffixCxx, SuffixCPlusPlus, SourceSuffixCount };
enum HeaderSuffix { SuffixH, SuffixHpp, SuffixHh, SuffixHxx, HeaderSuffixCount };
enum GuardStyle { GuardNameH, GuardUpperH, GuardPragmaOnce, GuardStyleCount };

enum { LicencePathSize = MAX_PATH, CommandPrefixSize = 80 };

struct ModuleOptions {
    int sourceSuffix;  // of a C++ module; C keeps ".c"
    int headerSuffix;  // of a C++ module; C keeps ".h"
    int guard;
    bool openInEditor;
    TCHAR licenceFile[LicencePathSize];  // empty: no licence
    TCHAR commandPrefix[CommandPrefixSize];  // empty: none
    TCHAR templateSet[TemplateSetNameSize];  // empty: the built-in skeleton
    // A name typed with one of the kind's own suffixes (Foo.cpp, Foo.h for
    // C++) stands for the module without it; the 1.x build takes every name
    // as typed.
    bool dropsTypedSuffix;
};

void DefaultModuleOptions(ModuleOptions *options);

// Drops from the name's end a suffix typed after its last folder (an
// extension with its dot, ASCII case aside), when a name is left before it.
void DropTypedSuffix(TCHAR *name, const TCHAR *sourceExtension, const TCHAR *headerExtension);

// The suffixes as the choices list them, without the dot; null past the end.
const TCHAR *SourceSuffixText(int suffix);
const TCHAR *HeaderSuffixText(int suffix);
// The guard forms as the choice lists them; null past the end.
const TCHAR *GuardStyleText(int guard);

// The options dialog, again after a prefix the host could not take; true
// when the user confirmed options the host can take, now in *options.
bool EditModuleOptions(ModuleOptions *options);

// The options in force shown in the dialog, and stored when confirmed; true
// when they were.
bool ConfigureModuleOptions();
