// The stand-in host's layout of texts in terminal columns: characters two
// columns wide, combining marks, characters beyond UTF-16's first plane,
// and the places that cut or scroll a text on whole characters; and the
// host's own texts in its two languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/edit_line.h"
#include "host/help_text.h"
#include "host/host_texts.h"
#include "host/screen.h"
#include "host/text_shortening.h"
#include "host/text_width.h"

namespace {

// Checks how texts are measured, cut and drawn in terminal columns, and then the host's own
// messages. Most tests walk a table of cases through one function or class and compare the result
// with values worked out by hand. They climb from the width of one code point to cutting,
// shortening, the edit field, screen cells, frame titles and help wrapping, and ColumnsOf, tested
// early, serves later tests as their measure. The message tests share the language that
// SetHostLanguage sets for the whole program, so each sets it before asking for a text.
struct WidthCase {
    // A whole code point, not a UTF-16 unit: 0x1F600 and 0x20000 would not fit in 16 bits.
    unsigned code;
    int width;
};

TEST(TextWidth, ColumnsOfOneCharacter)
{
    // Widths add up over a sequence: the leading jamo 0x1100 counts 2 and the vowel 0x1160 counts
    // 0, so the two together take the 2 columns of one Hangul syllable.
    const WidthCase cases[] = {
        {L'A', 1},     {0x0416, 1},  // Cyrillic
        {0x2550, 1},   {0x2193, 1},  // the host's frame and arrow
        {0xFF61, 1},   // half-width katakana punctuation
        {0x303F, 1},   {0x2600, 1},  // a sun shown as text, not as a picture
        {0x65E5, 2},   {0x672C, 2},   {0x3042, 2},   {0x30AB, 2},  // kanji, kana
        {0xAC00, 2},   {0x1100, 2},  // Hangul syllable, leading jamo
        {0xFF21, 2},   {0x3000, 2},  // full-width letter, ideographic space
        {0x231A, 2},   {0x2B50, 2},   {0x1F600, 2},  {0x1F680, 2},  // emoji
        {0x20000, 2},  // CJK extension B
        {0x0301, 0},   {0x0483, 0},   {0x3099, 0},  // combining marks
        {0x200B, 0},   {0x200D, 0},   {0xFEFF, 0},   {0xFE0F, 0},   {0x1160, 0},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(CharWidth(c.code), c.width) << std::hex << "U+" << c.code;
}

struct CutCase {
    std::wstring text;
    int columns;
    int textColumns;
    // Both results are indexes in UTF-16 units, not columns. This one is where the longest
    // beginning that fits stops, so the whole length means that everything fits.
    size_t start;  // FittingStart
    // Where the longest ending that fits starts, so 0 means that everything fits. For "Foo" in 2
    // columns the ending is "oo", from index 1.
    size_t end;    // FittingEnd
};

TEST(TextWidth, TextsCutOnWholeCharacters)
{
    // Some literals are split in two because a hex escape takes every hex digit after it: written
    // in one piece, the b after \x65E5 would become part of the character's number.
    const CutCase cases[] = {
        {L"Foo", 5, 3, 3, 0},
        {L"Foo", 2, 3, 2, 1},
        {L"\x65E5\x672C\x8A9E", 6, 6, 3, 0},
        {L"\x65E5\x672C\x8A9E", 5, 6, 2, 1},  // one column left over, either end
        {L"\x65E5\x672C\x8A9E", 1, 6, 0, 3},
        {L"a\x65E5" L"b", 2, 4, 1, 2},
        {L"a\x65E5" L"b", 3, 4, 2, 1},
        {L"e\x0301x", 1, 2, 2, 2},  // the mark stays with its letter
        {L"\xD83D\xDE00x", 2, 3, 2, 2},  // a surrogate pair is never split
        {L"\xD83D\xDE00x", 1, 3, 0, 2},
        {L"\x0301" L"ab", 1, 2, 2, 2},  // a mark with nothing before it takes no room
        {L"", 3, 0, 0, 0},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.columns << ", text of "
                                        << c.text.size() << " units");
        EXPECT_EQ(ColumnsOf(c.text), c.textColumns);
        EXPECT_EQ(FittingStart(c.text, c.columns), c.start);
        EXPECT_EQ(FittingEnd(c.text, c.columns), c.end);
    }
}

TEST(TextWidth, WhatEachCellShows)
{
    struct GlyphCase {
        std::wstring text;
        // A glyph lists the character shown, its columns, the index of its first unit and the
        // number of units it covers. A mark or a zero-width character adds to the units of the
        // glyph before it and makes no glyph of its own, so the next glyph's index skips it.
        std::vector<Glyph> glyphs;
    };
    const GlyphCase cases[] = {
        {L"A\x65E5", {{L'A', 1, 0, 1}, {0x65E5, 2, 1, 1}}},
        // Precomposed where there is a form for the letter with its mark.
        {L"e\x0301" L"b", {{0x00E9, 1, 0, 2}, {L'b', 1, 2, 1}}},
        {L"\x65E5\x200B", {{0x65E5, 2, 0, 2}}},
        // Beyond the first plane a cell holds U+FFFD, in the character's room.
        {L"\xD83D\xDE00", {{0xFFFD, 2, 0, 2}}},
        {L"\xD800" L"a", {{0xFFFD, 1, 0, 1}, {L'a', 1, 1, 1}}},
    };
    for (const GlyphCase &c : cases) {
        std::vector<Glyph> glyphs = GlyphsOf(c.text);
        // Must stop the test on a mismatch, since the loop below indexes the expected glyphs by
        // the count of the actual ones.
        ASSERT_EQ(glyphs.size(), c.glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(glyphs[i].shown, c.glyphs[i].shown);
            EXPECT_EQ(glyphs[i].width, c.glyphs[i].width);
            EXPECT_EQ(glyphs[i].at, c.glyphs[i].at);
            EXPECT_EQ(glyphs[i].length, c.glyphs[i].length);
        }
    }
}

TEST(TextShortening, WideCharactersCountTwoColumns)
{
    struct Case {
        std::wstring text;
        int width;
        std::wstring shown;
    };
    // The dots take 3 columns and a drive's root stays in front of them. The path with work is 14
    // columns; in 12 the root and dots take 6 and leave 6 for three kanji, while in 11 the 5 left
    // hold only two, so one column stays unused. In 3 columns the dots would leave no room for a
    // character, so the end of the text stands alone.
    const Case cases[] = {
        {L"C:\\\x65E5\x672C", 7, L"C:\\\x65E5\x672C"},
        {L"\x65E5\x672C\x8A9E\x65E5\x672C", 8, L"...\x65E5\x672C"},  // 7 columns: no half character
        {L"C:\\work\\\x65E5\x672C\x8A9E", 12, L"C:\\...\x65E5\x672C\x8A9E"},
        {L"C:\\work\\\x65E5\x672C\x8A9E", 11, L"C:\\...\x672C\x8A9E"},
        {L"\x65E5\x672C", 3, L"\x672C"},
    };
    for (const Case &c : cases) {
        std::wstring shown = ShortenedToFit(c.text, c.width);
        EXPECT_EQ(shown, c.shown) << "width " << c.width;
        EXPECT_LE(ColumnsOf(shown), c.width);
    }
}

// Types the text into an empty field, then presses the keys.
EditLine Typed(const std::wstring &text, const std::vector<KeyCode> &keys = {})
{
    EditLine line(L"", 1000);
    // Each UTF-16 unit is a key press of its own, so a surrogate pair reaches the field as two
    // presses, high half first.
    for (wchar_t ch : text)
        line.HandleKey(MakeKey(KeyCode::Char, ch));
    // Typing leaves the cursor after the last character, so these keys start from the end of the
    // text.
    for (KeyCode key : keys)
        line.HandleKey(MakeKey(key));
    return line;
}

TEST(EditField, ScrollsByWholeCharactersAndKeepsTheCursorInside)
{
    struct Case {
        std::wstring text;
        std::vector<KeyCode> keys;
        int width;
        size_t first;  // the first unit shown
        int column;    // the cursor's column in the field
    };
    const std::wstring kanji = L"\x65E5\x672C\x8A9E\x65E5\x672C\x8A9E";  // 12 columns
    // The cursor needs a cell of its own. With six kanji in 10 columns, five would fill the field
    // and put the cursor at column 10, outside it; four leave it at column 8. When the cursor
    // stands on a wide character both its columns must fit: in width 5, starting at index 1 would
    // put that character at columns 4 and 5, so the field starts at index 2.
    const Case cases[] = {
        {L"Foo", {}, 10, 0, 3},
        {kanji, {}, 10, 2, 8},  // the cursor after the text: 4 characters show
        {kanji, {}, 9, 2, 8},
        {kanji, {KeyCode::Home}, 5, 0, 0},
        {kanji, {KeyCode::Home, KeyCode::Right, KeyCode::Right, KeyCode::Right}, 5, 2, 2},
        // The character at the cursor shows whole.
        {L"ab" + kanji, {KeyCode::Home, KeyCode::Right, KeyCode::Right, KeyCode::Right}, 4, 2, 2},
        {L"e\x0301" L"e\x0301" L"e\x0301", {}, 2, 4, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", " << c.keys.size() << " keys");
        EditLine line = Typed(c.text, c.keys);
        size_t first = line.FirstShown(c.width);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(line.CursorColumn(first), c.column);
        EXPECT_LT(line.CursorColumn(first), c.width);
    }
}

TEST(EditField, KeysMoveOverASurrogatePairWhole)
{
    const std::wstring face = L"\xD83D\xDE00";
    struct Case {
        std::vector<KeyCode> keys;
        std::wstring text;
        size_t cursor;
    };
    // The text is four units: a at 0, the pair at 1 and 2, b at 3. The cursor may therefore stand
    // at 0, 1, 3 or 4 but not at 2, and one Backspace or Delete takes both units of the pair.
    const Case cases[] = {
        {{KeyCode::Left}, L"a" + face + L"b", 3},
        {{KeyCode::Left, KeyCode::Left}, L"a" + face + L"b", 1},
        {{KeyCode::Left, KeyCode::Backspace}, L"ab", 1},
        {{KeyCode::Home, KeyCode::Right, KeyCode::Delete}, L"ab", 1},
        {{KeyCode::Home, KeyCode::Right, KeyCode::Right}, L"a" + face + L"b", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.size());
        EditLine line = Typed(L"a" + face + L"b", c.keys);
        EXPECT_EQ(line.Text(), c.text);
        EXPECT_EQ(line.Cursor(), c.cursor);
    }
}

const WORD Plain = 0x07;

// Gives one character per cell. Both cells of a wide character hold that character, so it appears
// twice in the row.
std::wstring RowText(const Screen &screen, int y)
{
    std::wstring row;
    for (int x = 0; x < screen.Width(); ++x)
        row += screen.At(x, y).Char.UnicodeChar;
    return row;
}

TEST(ScreenCells, AWideCharacterTakesTwoCellsAndIsNeverLeftHalf)
{
    struct Case {
        const char *what;
        void (*draw)(Screen &);
        // One character for each of the screen's 8 cells, blanks at the end included.
        std::wstring row;          // the cells' characters
        std::vector<int> leading;  // where the wide characters start
    };
    // Writing over one half of a wide character blanks the other half. A wide character that would
    // be cut by the screen's edge or the clip is not drawn, and its cell inside becomes a blank.
    // With the clip on columns 1 to 4, the first kanji would take 0 and 1, so column 0 keeps its x
    // and column 1 is blanked; the third, on 4 and 5, is treated likewise.
    const Case cases[] = {
        {"two characters", [](Screen &s) { s.Write(1, 0, L"\x65E5\x672C|", Plain); },
         L" \x65E5\x65E5\x672C\x672C|  ", {1, 3}},
        {"over the second half", [](Screen &s) {
             s.Write(0, 0, L"\x65E5\x672C", Plain);
             s.Put(1, 0, L'|', Plain);
         },
         L" |\x672C\x672C    ", {2}},
        {"over the first half", [](Screen &s) {
             s.Write(0, 0, L"\x65E5\x672C", Plain);
             s.Put(2, 0, L'|', Plain);
         },
         L"\x65E5\x65E5| " L"    ", {0}},
        {"a wide one over the halves of two", [](Screen &s) {
             s.Write(0, 0, L"\x65E5\x672C", Plain);
             s.Put(1, 0, 0x8A9E, Plain);
         },
         L" \x8A9E\x8A9E     ", {1}},
        {"at the screen's last column", [](Screen &s) { s.Write(6, 0, L"a\x65E5", Plain); },
         L"      a ", {}},
        {"at the clip's edges", [](Screen &s) {
             s.Write(0, 0, L"xxxxxxxx", Plain);
             s.SetClip(Rect{1, 0, 4, 0});
             s.Write(0, 0, L"\x65E5\x672C\x8A9E", Plain);
             s.ResetClip();
         },
         L"x \x672C\x672C xxx", {2}},
        {"a character beyond the first plane", [](Screen &s) { s.Write(0, 0, L"\xD83D\xDE00!", Plain); },
         L"\xFFFD !     ", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen(8, 1);
        c.draw(screen);
        EXPECT_EQ(RowText(screen, 0), c.row);
        std::vector<int> leading;
        for (int x = 0; x < screen.Width(); ++x) {
            bool first = Screen::IsLeadingHalf(screen.At(x, 0));
            // The bound keeps the look at the next cell inside the row. In the last column it
            // makes this false, so a leading half standing there fails the comparison.
            bool second = x + 1 < screen.Width() && Screen::IsTrailingHalf(screen.At(x + 1, 0));
            EXPECT_EQ(first, second) << "the halves at column " << x;
            if (first)
                leading.push_back(x);
        }
        EXPECT_EQ(leading, c.leading);
    }
}

TEST(ScreenCells, WriteGivesTheColumnsTaken)
{
    Screen screen(20, 1);
    // 1 for the a, 2 for the kanji, 1 for the letter with its mark and 2 for the pair make 6,
    // though the text is six units only by chance of its make-up.
    EXPECT_EQ(screen.Write(0, 0, L"a\x65E5" L"e\x0301\xD83D\xDE00", Plain), 6);
    Label label = ParseLabel(L"&\x65E5\x672C");
    // The ampersand marks the next character as the hotkey and takes no column, so two kanji give
    // 4. The hotkey's colour must cover cells 0 and 1, and the plain one starts at cell 2.
    EXPECT_EQ(DrawLabel(screen, 0, 0, label, 0x70, 0x7E), 4);
    EXPECT_EQ(Screen::Colours(screen.At(1, 0)), 0x7E) << "both halves of the hotkey";
    EXPECT_EQ(Screen::Colours(screen.At(2, 0)), 0x70);
}

TEST(ScreenCells, AFrameTitleIsCentredAndCutByColumns)
{
    struct Case {
        int frameWidth;
        std::wstring title;
        std::wstring top;
    };
    // The title has a blank on either side where there is room. In a frame of 12 the inside is 10,
    // the title with its blanks 6, and the 4 left are shared as two on each side. In a frame of 7
    // the inside is 5: a blank and two kanji fill it, and the third kanji and the closing blank
    // are dropped.
    const Case cases[] = {
        {12, L"\x65E5\x672C", L"\x2554\x2550\x2550 \x65E5\x65E5\x672C\x672C \x2550\x2550\x2557"},
        {7, L"\x65E5\x672C\x8A9E", L"\x2554 \x65E5\x65E5\x672C\x672C\x2557"},
    };
    for (const Case &c : cases) {
        Screen screen(c.frameWidth, 3);
        // The corners belong to the rectangle, hence the width less one.
        Rect frame{0, 0, c.frameWidth - 1, 2};
        DrawFrame(screen, frame, FrameStyle::Double, Plain);
        DrawFrameTitle(screen, frame, c.title, Plain);
        EXPECT_EQ(RowText(screen, 0), c.top) << "frame of " << c.frameWidth;
    }
}

TEST(HelpLayout, WrapsAtTheColumnsWideCharactersTake)
{
    struct Case {
        std::wstring paragraph;
        int width;
        std::vector<std::wstring> lines;
    };
    const std::wstring word = L"\x65E5\x672C\x8A9E";  // 6 columns
    // A blank and a word take 7 columns, so two fit in 14 exactly and 13 is one too few. Each
    // wrapped line keeps the blank before its first word. In the last case a fourth kanji would
    // make 9 columns against 8, and what is cut off does not go on to another line.
    const Case cases[] = {
        {L" " + word + L" " + word + L" " + word, 14, {L" " + word + L" " + word, L" " + word}},
        {L" " + word + L" " + word, 13, {L" " + word, L" " + word}},
        {L" " + word + word, 8, {L" \x65E5\x672C\x8A9E"}},  // a word too long is cut whole
    };
    for (const Case &c : cases) {
        HelpText text = LayOutBody({c.paragraph}, c.width);
        std::vector<std::wstring> lines;
        for (const HelpLine &line : text.lines) {
            std::wstring shown;
            for (const HelpChar &ch : line)
                shown += ch.ch;
            EXPECT_LE(ColumnsOf(shown), c.width);
            lines.push_back(shown);
        }
        EXPECT_EQ(lines, c.lines) << "width " << c.width;
    }
}

// The places %1, %2, ... of a host text, in order.
std::wstring Places(const std::wstring &text)
{
    std::wstring places;
    // Stops one short of the end, because each step also reads the character after it.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == L'%' && text[i + 1] >= L'1' && text[i + 1] <= L'9')
            places += text[i + 1];
    // Sorted because a translation may name the values in another order. Repeats are kept, so a
    // value used twice in one language must be used twice in the other.
    std::sort(places.begin(), places.end());
    return places;
}

TEST(HostTexts, EveryTextInEnglishAndInRussianWithTheSameValues)
{
    // Counts on the texts being numbered from 0 without gaps, with Count after the last of them.
    for (int i = 0; i < static_cast<int>(HostText::Count); ++i) {
        SCOPED_TRACE(i);
        HostText text = static_cast<HostText>(i);
        // The values given as their own places, so that the text shows them.
        std::vector<std::wstring> values = {L"%1", L"%2", L"%3"};
        SetHostLanguage("English");
        std::wstring english = HostString(text, values);
        // Spelled in capitals here and as "Russian" in the next test: the case of the name must
        // not matter.
        SetHostLanguage("RUSSIAN");
        std::wstring russian = HostString(text, values);
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(russian.empty());
        EXPECT_NE(english, russian);
        EXPECT_EQ(Places(english), Places(russian));
    }
}

TEST(HostTexts, ValuesInTheirPlacesInTheLanguageChosen)
{
    struct Case {
        const char *language;
        HostText text;
        std::vector<std::wstring> values;
        std::wstring shown;
    };
    // A language without texts falls back to English. A place with no value given stays in the
    // text as it is, as the last row's %1 shows.
    const Case cases[] = {
        {"English", HostText::PluginCommands, {}, L"Plugin commands"},
        {"German", HostText::PluginCommands, {}, L"Plugin commands"},  // no texts of its own
        {"English", HostText::VersionsDiffer, {L"3.0.9", L"3.0.5825"},
         L"Required Far version is 3.0.9, current Far version is 3.0.5825."},
        {"Russian", HostText::VersionsDiffer, {L"3.0.9", L"3.0.5825"},
         L"\x0422\x0440\x0435\x0431\x0443\x0435\x0442\x0441\x044F \x0432\x0435\x0440\x0441\x0438\x044F Far "
         L"3.0.9, \x0442\x0435\x043A\x0443\x0449\x0430\x044F \x0432\x0435\x0440\x0441\x0438\x044F Far 3.0.5825."},
        {"English", HostText::AskedForMessage, {L"50%", L"8"},
         L"The plugin 50% asked for message 8,"},  // a value's own % is no place
        {"English", HostText::NoPluginTakesPrefix, {}, L"No plugin takes the prefix \"%1:\"."},
    };
    for (const Case &c : cases) {
        SetHostLanguage(c.language);
        EXPECT_EQ(HostString(c.text, c.values), c.shown) << c.language;
    }
    // The language outlives the test, so English is put back for whatever runs next.
    SetHostLanguage("English");
}

}  // namespace
