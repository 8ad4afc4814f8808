#include "text.h"

int TextLength(const TCHAR *text)
{
    int length = 0;
    while (text[length])
        ++length;
    return length;
}

bool CopyText(TCHAR *to, int size, const TCHAR *text)
{
    int length = 0;
    for (; text[length] && length < size - 1; ++length)
        to[length] = text[length];
    to[length] = '\0';
    return text[length] == '\0';
}
