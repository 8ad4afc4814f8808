#include "placeholders.h"

Placeholder TextPlaceholder(const char *word, const char *value)
{
    size_t size = 0;
    while (value[size])
        ++size;
    return Placeholder{word, value, size, false};
}

// The length of word when the text at `at` starts with it, else 0.
static size_t Matches(const char *text, size_t size, size_t at, const char *word)
{
    size_t length = 0;
    for (; word[length]; ++length)
        if (at + length >= size || text[at + length] != word[length])
            return 0;
    return length;
}

// The bytes of the line end at `at` (LF or CR LF), else 0.
static size_t LineEndAt(const char *text, size_t size, size_t at)
{
    if (at < size && text[at] == '\n')
        return 1;
    return at + 1 < size && text[at] == '\r' && text[at + 1] == '\n' ? 2 : 0;
}

// How many bytes of the text at `at` the table's placeholder takes, with
// the line end it drops; 0 when none starts there. *which gets its place.
static size_t PlaceholderAt(const char *text, size_t size, size_t at, const Placeholder *table,
                            int count, int *which)
{
    if (text[at] != '%')
        return 0;
    for (int i = 0; i < count; ++i) {
        size_t matched = Matches(text, size, at, table[i].word);
        if (!matched)
            continue;
        *which = i;
        bool lineStart = at == 0 || text[at - 1] == '\n';
        if (table[i].dropsEmptyLine && table[i].size == 0 && lineStart)
            matched += LineEndAt(text, size, at + matched);
        return matched;
    }
    return 0;
}

// Where the next % at or after `at` stands; size when there is none.
static size_t NextPercent(const char *text, size_t size, size_t at)
{
    while (at < size && text[at] != '%')
        ++at;
    return at;
}

size_t FillPlaceholders(const char *text, size_t size, const Placeholder *table, int count,
                        char *to, int *hits)
{
    size_t used = 0;
    for (size_t at = 0; at < size;) {
        // The bytes before the next % stay as they are.
        size_t percent = NextPercent(text, size, at);
        if (to)
            for (size_t i = at; i < percent; ++i)
                to[used + i - at] = text[i];
        used += percent - at;
        if ((at = percent) == size)
            break;
        int which = 0;
        size_t matched = PlaceholderAt(text, size, at, table, count, &which);
        if (!matched) {
            if (to)
                to[used] = text[at];
            ++used;
            ++at;
            continue;
        }
        if (to)
            for (size_t i = 0; i < table[which].size; ++i)
                to[used + i] = table[which].value[i];
        used += table[which].size;
        at += matched;
        if (hits)
            ++hits[which];
    }
    return used;
}
