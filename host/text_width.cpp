/*
 * Measures text in terminal columns and finds where it can be cut. CodeAt reads code points from
 * UTF-16 and CharWidth gives their columns from the tables and the system's character types.
 * NextCharacter joins a character with the zero-width ones after it, and GlyphsOf turns a text
 * into such units. ColumnsOf and the two fitting functions work on these glyphs, so measuring and
 * cutting agree.
 */
#include "text_width.h"

#include <windows.h>

namespace {

// Both ends belong to the range.
struct Range {
    unsigned first, last;
};

// Drawn on the character before them: what the console's own character
// types do not count as non-spacing (joiners, direction marks, the
// invisible ones), and Hangul's medial and final jamo.
const Range ZeroWidth[] = {
    {0x1160, 0x11FF}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064},
    {0x2066, 0x206F}, {0xD7B0, 0xD7FF}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// East Asian Wide and Fullwidth, and the emoji a terminal shows as pictures.
const Range Wide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x16FF0, 0x16FF1}, {0x17000, 0x18CD5}, {0x18D00, 0x18D08}, {0x1AFF0, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F200, 0x1F202}, {0x1F210, 0x1F23B}, {0x1F240, 0x1F248}, {0x1F250, 0x1F251},
    {0x1F260, 0x1F265}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C},
    {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0},
    {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
    {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A},
    {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5},
    {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF},
    {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0},
    {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

const wchar_t Replacement = 0xFFFD;

// A binary search, so a table must stay in ascending order without overlaps; a range added out of
// place can make others unreachable.
template <size_t N>
bool InRanges(const Range (&ranges)[N], unsigned code)
{
    size_t low = 0, high = N;
    while (low < high) {
        size_t middle = (low + high) / 2;
        if (code < ranges[middle].first)
            high = middle;
        else if (code > ranges[middle].last)
            low = middle + 1;
        else
            return true;
    }
    return false;
}

// The system's own table of the marks that take no room (U+0300 and on);
// it knows the first plane only.
bool NonSpacing(unsigned code)
{
    // Without this the cast would drop the high bits, and U+10301 would be looked up as U+0301, a
    // combining accent.
    if (code > 0xFFFF)
        return false;
    wchar_t ch = static_cast<wchar_t>(code);
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE3, &ch, 1, &type) && (type & C3_NONSPACING);
}

bool IsHighSurrogate(wchar_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// The code point at index and its UTF-16 units; a lone surrogate stands
// for itself.
unsigned CodeAt(const std::wstring &text, size_t index, size_t *units)
{
    wchar_t ch = text[index];
    if (IsHighSurrogate(ch) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
        *units = 2;
        // Each half carries ten bits: for D83D DE00, 0x3D shifted by 10 is 0xF400, plus 0x200 and
        // 0x10000 gives U+1F600.
        return 0x10000 + ((ch - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    *units = 1;
    return ch;
}

// One cell's character for a character and its marks: the precomposed
// form where there is one, as the terminal would show them together.
wchar_t Composed(const std::wstring &text, size_t at, size_t length)
{
    if (length == 1)
        return text[at];
    wchar_t folded[8];
    // "e" with U+0301 folds to the single U+00E9, which fits the cell. Where the result is longer,
    // or the call fails and returns 0, the character is shown without its marks.
    int size = FoldStringW(MAP_PRECOMPOSED, text.c_str() + at, static_cast<int>(length), folded, 8);
    return size == 1 ? folded[0] : text[at];
}

}  // namespace

int CharWidth(unsigned code)
{
    if (code == 0)
        return 0;
    // The zero-width test comes before the wide one because marks can lie inside a wide range:
    // U+3099 is within 3041 to 33FF and would otherwise count two columns. Below U+0300 both tests
    // are skipped, so every character there but the null takes one column.
    if (code >= 0x300 && (InRanges(ZeroWidth, code) || NonSpacing(code)))
        return 0;
    return InRanges(Wide, code) ? 2 : 1;
}

// The character at index is taken whatever its width, so the result moves on unless the text has
// ended. In "e", U+0301, "x" index 0 leads to 2. The index should be the start of a character, not
// the second half of a pair.
size_t NextCharacter(const std::wstring &text, size_t index)
{
    if (index >= text.size())
        return text.size();
    size_t units = 0;
    CodeAt(text, index, &units);
    index += units;
    while (index < text.size() && CharWidth(CodeAt(text, index, &units)) == 0)
        index += units;
    return index;
}

std::vector<Glyph> GlyphsOf(const std::wstring &text)
{
    std::vector<Glyph> glyphs;
    size_t index = 0;
    // Marks with nothing before them.
    size_t units = 0;
    // These would have no cell to be drawn on. The first glyph's at may therefore be greater than
    // 0.
    while (index < text.size() && CharWidth(CodeAt(text, index, &units)) == 0)
        index += units;
    while (index < text.size()) {
        unsigned code = CodeAt(text, index, &units);
        size_t next = NextCharacter(text, index);
        Glyph glyph;
        // A surrogate pair is two units and a lone surrogate one, and neither can be shown in a
        // cell.
        glyph.shown = units == 2 || IsHighSurrogate(text[index]) || IsLowSurrogate(text[index])
                          ? Replacement
                          : Composed(text, index, next - index);
        // Taken from the real code point, not from what is shown: an emoji in the wide table keeps
        // its two columns though its cell holds the replacement character.
        glyph.width = CharWidth(code);
        glyph.at = index;
        glyph.length = next - index;
        glyphs.push_back(glyph);
        index = next;
    }
    return glyphs;
}

int ColumnsOf(const std::wstring &text)
{
    int columns = 0;
    for (const Glyph &glyph : GlyphsOf(text))
        columns += glyph.width;
    return columns;
}

// With 3 columns and "a" followed by two wide characters, 1 + 2 fits and the next 2 does not, so
// the answer is 2. If even the first character is too wide, it is 0.
size_t FittingStart(const std::wstring &text, int columns)
{
    size_t end = 0;
    int used = 0;
    for (const Glyph &glyph : GlyphsOf(text)) {
        if (used + glyph.width > columns)
            return end;
        used += glyph.width;
        end = glyph.at + glyph.length;
    }
    return text.size();
}

// Walks back from the end. With 3 columns and two wide characters the last one fits and the other
// would make 4, so the answer is 1 and a column stays unused.
size_t FittingEnd(const std::wstring &text, int columns)
{
    std::vector<Glyph> glyphs = GlyphsOf(text);
    size_t start = text.size();
    int used = 0;
    for (size_t i = glyphs.size(); i-- > 0;) {
        if (used + glyphs[i].width > columns)
            return start;
        used += glyphs[i].width;
        start = glyphs[i].at;
    }
    // When everything fits the answer is 0 and not the first glyph's start, so marks left out at
    // the beginning stay with the text. A text without glyphs gives its own length, an empty end.
    return glyphs.empty() ? start : 0;
}
