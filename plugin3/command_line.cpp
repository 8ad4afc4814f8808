#include "command_line.h"

static bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The quoted part of text when it is a name in double quotes (blanks may
// follow the closing one): its start and length; false otherwise.
static bool QuotedName(const wchar_t *text, const wchar_t **start, int *length)
{
    if (text[0] != L'"')
        return false;
    int close = 1;
    while (text[close] && text[close] != L'"')
        ++close;
    if (!text[close])
        return false;
    for (const wchar_t *rest = text + close + 1; *rest; ++rest)
        if (!IsBlank(*rest))
            return false;
    *start = text + 1;
    *length = close - 1;
    return true;
}

void CommandLineName(const OpenCommandLineInfo *line, wchar_t (&name)[DialogTextSize])
{
    name[0] = L'\0';
    if (!line || line->StructSize < sizeof(OpenCommandLineInfo) || !line->CommandLine)
        return;
    const wchar_t *text = line->CommandLine;
    while (IsBlank(*text))
        ++text;
    const wchar_t *start = text;
    int length = lstrlenW(text);
    QuotedName(text, &start, &length);
    if (length > DialogTextSize - 1)
        length = DialogTextSize - 1;
    for (int i = 0; i < length; ++i)
        name[i] = start[i];
    name[length] = L'\0';
}
