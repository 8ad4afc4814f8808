// The NAME_H include guard of a module name.
#pragma once

#include "file_names.h"

enum { GuardNameSize = ModuleFileNameSize + 4 };

// The last part of the name, its ASCII letters upper-cased, each other
// character that is not an ASCII letter, digit or '_' made one '_', a
// leading digit prefixed with '_', then "_H". ASCII only, so the same in
// every code page; false when it does not fit.
bool BuildUpperGuard(const TCHAR *moduleName, char (&guard)[GuardNameSize]);
