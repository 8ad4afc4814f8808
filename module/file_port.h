// What the command does with files, in the system's own calls: one
// implementation on the Win32 calls (file_port_win32.cpp), one on POSIX
// (file_port_posix.cpp). Each failure comes with the system's reason: the
// Win32 error code or errno.
#pragma once

#include <stddef.h>

#include "portable.h"

// An open file being written; NoPortFile when there is none.
typedef intptr_t PortFile;
const PortFile NoPortFile = -1;

// True when a plain file (not a folder or device) of that name exists.
bool PortFileExists(const TCHAR *fileName);

// Opens fileName for writing from its first byte. With mayReplace an
// existing file is truncated (the user agreed to replace it); without it
// only a new file is made, so that a file that appeared since the question
// is never overwritten. NoPortFile, and *error, when that fails.
PortFile CreatePortFile(const TCHAR *fileName, bool mayReplace, int *error);

// Writes all size bytes, however many calls that takes; false, and *error,
// when the system takes no more.
bool WritePortFile(PortFile file, const char *bytes, size_t size, int *error);

// Closes the file; false, and *error, when the system reports that what was
// written did not reach it. The file is closed either way.
bool ClosePortFile(PortFile file, int *error);

// The error a name gets that the system could not even try: one that does
// not fit or does not name a plain file.
int UnusableNameError();
