#include "command_line_name.h"

#include "text.h"

static bool IsBlank(TCHAR c)
{
    return c == ' ' || c == '\t';
}

// The quoted part of text when it is a name in double quotes (blanks may
// follow the closing one): its start and length; false otherwise.
static bool QuotedName(const TCHAR *text, const TCHAR **start, int *length)
{
    if (text[0] != '"')
        return false;
    int close = 1;
    while (text[close] && text[close] != '"')
        ++close;
    if (!text[close])
        return false;
    for (const TCHAR *rest = text + close + 1; *rest; ++rest)
        if (!IsBlank(*rest))
            return false;
    *start = text + 1;
    *length = close - 1;
    return true;
}

void NameFromCommandLine(const TCHAR *text, TCHAR (&name)[DialogTextSize])
{
    while (IsBlank(*text))
        ++text;
    const TCHAR *start = text;
    int length = TextLength(text);
    QuotedName(text, &start, &length);
    if (length > DialogTextSize - 1)
        length = DialogTextSize - 1;
    for (int i = 0; i < length; ++i)
        name[i] = start[i];
    name[length] = '\0';
}
