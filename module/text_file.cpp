#include "text_file.h"

#include "file_port.h"
#include "utf8_conversion.h"

// The file as read, one byte over the limit to tell a file too large. One
// file is read at a time, and made a text at once.
static char RawBytes[MaxTextFileSize + 1];

static void PutLineEnd(const char *lineEnd, TextFileBytes *text)
{
    for (const char *c = lineEnd; *c; ++c)
        text->bytes[text->size++] = *c;
    ++text->lines;
}

// Copies the text with every LF, CR and CR LF made the system's line end
// and the last line ended.
static void EndLines(const char *from, size_t size, TextFileBytes *text)
{
    const char *lineEnd = PortLineEnd();
    text->size = 0;
    text->lines = 0;
    bool ended = true;
    for (size_t i = 0; i < size; ++i) {
        ended = from[i] == '\r' || from[i] == '\n';
        if (!ended) {
            text->bytes[text->size++] = from[i];
            continue;
        }
        if (from[i] == '\r' && i + 1 < size && from[i + 1] == '\n')
            ++i;
        PutLineEnd(lineEnd, text);
    }
    if (!ended)
        PutLineEnd(lineEnd, text);
}

// The raw bytes made a text, or the fault that they are not UTF-8.
static TextFileFault MakeText(size_t size, TextFileBytes *text)
{
    const char *from = RawBytes;
    const unsigned char *mark = reinterpret_cast<const unsigned char *>(RawBytes);
    if (size >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
        from += 3;
        size -= 3;
    }
    if (!IsUtf8(from, size))
        return TextFileNotUtf8;
    EndLines(from, size, text);
    return TextFileRead;
}

TextFileFault ReadTextFile(const TCHAR *fileName, TextFileBytes *text, int *systemError)
{
    text->size = 0;
    text->lines = 0;
    size_t size = 0;
    switch (ReadPortFile(fileName, RawBytes, MaxTextFileSize, &size, systemError)) {
    case PortReadWhole:
        *systemError = 0;
        return MakeText(size, text);
    case PortReadMissing:
        return TextFileMissing;
    case PortReadTooLarge:
        return TextFileTooLarge;
    case PortReadFailed:
        break;
    }
    return PortFolderExists(fileName) ? TextFileIsFolder : TextFileUnreadable;
}
