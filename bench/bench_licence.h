// The licence both benches put on top of the module's files: 1 KiB of text
// with placeholders, and that text as the plugin fills it in.
#pragma once

#include <string>

enum { LicenceSize = 1024 };

// Its first line with placeholders, then plain lines to LicenceSize bytes,
// LF line ends as a Unix editor leaves them.
std::string LicenceText();

// The text with %FILE%, %MODULE% and %YEAR% filled in, LF line ends.
std::string FilledLicence(const std::string &fileName, const std::string &module, int year);
