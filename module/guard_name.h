// The NAME_H include guard of a module name, and its identifier.
#pragma once

#include "file_names.h"

enum { GuardNameSize = ModuleFileNameSize + 4 };

// The last part of the name, its ASCII letters upper-cased, each other
// character that is not an ASCII letter, digit or '_' made one '_', a
// leading digit prefixed with '_', then "_H". ASCII only, so the same in
// every code page; false when it does not fit.
bool BuildUpperGuard(const TCHAR *moduleName, char (&guard)[GuardNameSize]);

// The last part of the name as an identifier: each character that is not an
// ASCII letter, digit or '_' made one '_', a '_' before a leading digit
// (`my.unit` gives `my_unit`, `3d` gives `_3d`); false when it does not fit.
bool BuildIdentifier(const TCHAR *moduleName, char (&identifier)[GuardNameSize]);
