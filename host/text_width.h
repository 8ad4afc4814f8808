// How many columns of the terminal a text takes. The terminal the console
// is shown in draws East Asian wide and full-width characters, and emoji
// shown as pictures, in two columns, and combining marks in none, on the
// character before them; the host lays its texts out the same way, so that
// what it draws after such a text lands where the terminal puts it.
#pragma once

#include <string>
#include <vector>

// The columns of one character (a Unicode code point): 0, 1 or 2.
int CharWidth(unsigned code);

// One character of a text as one console cell (or two) shows it: a code
// point with the combining marks after it.
struct Glyph {
    // What the cell holds: the character, or its precomposed form with its
    // marks, or else the character alone; U+FFFD for one beyond UTF-16's
    // first plane, which a cell cannot hold.
    wchar_t shown;
    int width;      // 1 or 2 columns
    size_t at;      // where it starts in the text
    size_t length;  // its UTF-16 units, marks included
};

// The text's characters in order. Marks before the first character take no
// column and are left out.
std::vector<Glyph> GlyphsOf(const std::wstring &text);

int ColumnsOf(const std::wstring &text);

// The length of the longest start of the text that fits in the columns, cut
// between whole characters.
size_t FittingStart(const std::wstring &text, int columns);

// Where the longest end of the text that fits in the columns starts, cut
// between whole characters.
size_t FittingEnd(const std::wstring &text, int columns);

// Where the character after the one at index starts: past a surrogate pair
// and the marks after it. The text's length at its end.
size_t NextCharacter(const std::wstring &text, size_t index);
