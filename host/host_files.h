// The host's own files (language and help files, snapshots) opened by the
// names its file functions take: after SetFileApisToOEM those are OEM bytes,
// which the C runtime's fopen would read in the ANSI code page instead.
#pragma once

#include <stdio.h>

#include <string>

// The code page the process's ...A file functions take names in.
unsigned FileNameCodePage();

// fopen for a name in that code page.
FILE *OpenHostFile(const std::string &path, const wchar_t *mode);
