/*
 * Plain loops over NUL-ended strings; the functions given a size need it to be at least 1, for the
 * NUL.
 */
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

void FillText(TCHAR *to, int size, const TCHAR *pattern, const TCHAR *const *values, int count)
{
    int length = 0, used = 0;
    for (const TCHAR *c = pattern; *c && length < size - 1; ++c) {
        if (c[0] == '%' && c[1] == 's' && used < count) {
            // A value is copied without a look for "%s" in it, so values may hold that text.
            for (const TCHAR *v = values[used++]; *v && length < size - 1; ++v)
                to[length++] = *v;
            ++c;
            continue;
        }
        to[length++] = *c;
    }
    to[length] = '\0';
}

void NumberText(int number, TCHAR (&to)[12])
{
    TCHAR digits[12];
    int count = 0;
    // Negated as unsigned, since the lowest int has no positive counterpart.
    unsigned value = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    // Runs at least once, so 0 gives "0".
    do
        digits[count++] = static_cast<TCHAR>('0' + value % 10);
    while ((value /= 10) != 0);
    int length = 0;
    if (number < 0)
        to[length++] = '-';
    while (count)
        to[length++] = digits[--count];
    to[length] = '\0';
}
