// Placeholders in a text the user wrote (a licence, a template), filled in
// once, left to right, never within what a replacement put there; any
// other % stays as it is.
#pragma once

#include <stddef.h>

struct Placeholder {
    const char *word;  // "%FILE%"
    const char *value;
    size_t size;       // of the value
    // Alone on its line and filled with nothing, the line goes too: a
    // block that is not there leaves no empty line behind.
    bool dropsEmptyLine;
};

// The placeholder of that word and NUL-ended value.
Placeholder TextPlaceholder(const char *word, const char *value);

// Writes the text with the placeholders filled in to `to` (null: nothing
// written) and returns the bytes that takes; hits[i] (when hits is not
// null) counts the times table[i] stood in the text.
size_t FillPlaceholders(const char *text, size_t size, const Placeholder *table, int count,
                        char *to, int *hits);
