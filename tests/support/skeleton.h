// The exact bytes a module's files must hold, spelled out line by line.
#pragma once

#include <string>

// Lines end in CR LF unless another line end is given.
std::string ExpectedSource(const std::string &moduleName, const std::string &lineEnd = "\r\n");
std::string ExpectedHeader(const std::string &moduleName, const std::string &lineEnd = "\r\n");

// Today's year (yearOnly) or date, YYYY-MM-DD, as the plugin reads it: in
// local time. The year and date placeholders stand for them.
std::string LocalToday(bool yearOnly);
