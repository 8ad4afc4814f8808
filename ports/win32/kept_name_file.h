// Creating a file whose name a file system might not keep as asked: a long
// last part can be cut (Wine cuts names over 255 bytes of UTF-8), and the cut
// name may be another file's.
#pragma once

#include <windows.h>

// The longest last part of a path that no file system cuts: they hold 255
// bytes (or UTF-16 units), and one character of the code page, or one UTF-16
// unit, takes up to 3 bytes of UTF-8.
enum { MaxUncutName = 255 / 3 };

// Creates fullName for writing (a full path), truncating an existing file
// only when it is the very file named and mayReplace allows it. A name the file system would put
// elsewhere is refused, and a file this call made under another name is
// removed again. INVALID_HANDLE_VALUE when refused (the last error
// ERROR_FILENAME_EXCED_RANGE) or not creatable.
HANDLE CreateKeptNameFile(const TCHAR *fullName, bool mayReplace);
