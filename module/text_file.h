// A small UTF-8 text file the user writes for the command (a licence, a
// template), read whole and made ready to write: its lines ended as the
// system's text files end theirs.
#pragma once

#include <stddef.h>

#include "portable.h"

enum { MaxTextFileSize = 64 * 1024 };
// What a text needs at most: each line end may grow to two bytes, and the
// last line gains one.
enum { TextBytesSize = 2 * MaxTextFileSize + 2 };

enum TextFileFault { TextFileRead, TextFileMissing, TextFileUnreadable, TextFileTooLarge,
                     TextFileNotUtf8, TextFileIsFolder };

// The text without a byte-order mark, every LF, CR and CR LF made the
// system's line end, the last line ended too; in the caller's buffer.
struct TextFileBytes {
    char *bytes;  // TextBytesSize of them
    size_t size;
    int lines;
};

// Reads the file into text->bytes. On a fault the text is empty and
// *systemError holds the system's code when it refused (0 when it did
// not); a folder where the file should be is told apart, with the code the
// system gave for it.
// a folder where the file should be is a fault of its own.
TextFileFault ReadTextFile(const TCHAR *fileName, TextFileBytes *text, int *systemError);
