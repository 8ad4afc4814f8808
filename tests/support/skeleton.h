// The exact bytes a module's files must hold, spelled out line by line.
#pragma once

#include <string>

// Lines end in CR LF unless another line end is given.
std::string ExpectedSource(const std::string &moduleName, const std::string &lineEnd = "\r\n");
std::string ExpectedHeader(const std::string &moduleName, const std::string &lineEnd = "\r\n");

// Today's year (yearOnly) or date, YYYY-MM-DD, as the plugin reads it: in
// local time. The year and date placeholders stand for them.
std::string LocalToday(bool yearOnly);

// The module a name typed in a native build stands for: a name that ends in
// the suffix of one of the kind's files, in any case of its ASCII letters,
// after more than the suffix in its last part (after one of separators), is
// that module without it. Kind 0 is C (.c, .h), 1 C++ (.cpp, .h), the
// suffixes the options give by default.
std::wstring ModuleOfTypedName(const std::wstring &name, int kind, const std::wstring &separators);
