// What the stand-in host writes to its console for a new frame: the runs of
// cells that changed since the frame before, wide characters whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/frame_changes.h"
#include "host/screen.h"

namespace {

const WORD Plain = 0x07;
const WORD Field = 0x30;
const int Width = 16, Height = 3;

// A row's text drawn at the left of an empty screen, row 1 unless given.
struct Drawn {
    std::wstring text;
    WORD colours = Plain;
    int y = 1;
};

std::vector<CHAR_INFO> Frame(const std::vector<Drawn> &texts)
{
    Screen screen(Width, Height);
    for (const Drawn &drawn : texts)
        screen.Write(0, drawn.y, drawn.text, drawn.colours);
    return screen.Cells();
}

std::string RunsText(const std::vector<CellRun> &runs)
{
    std::string text;
    for (const CellRun &run : runs)
        text += (text.empty() ? "" : " ") + std::to_string(run.y) + ":" + std::to_string(run.left) +
                "-" + std::to_string(run.right);
    return text;
}

TEST(FrameChanges, OnlyTheCellsThatChangedAreWritten)
{
    const std::wstring kanji = L"\x65E5", other = L"\x672C";
    struct Case {
        const char *what;
        std::vector<Drawn> before, after;
        std::string runs;  // "row:left-right", in order
    };
    const Case cases[] = {
        {"nothing changed", {{L"Foo"}}, {{L"Foo"}}, ""},
        {"a letter typed", {{L"Foo"}}, {{L"Foob"}}, "1:3-3"},
        {"a letter taken back", {{L"Foob"}}, {{L"Foo"}}, "1:3-3"},
        {"the colours alone", {{L"Foo"}}, {{L"Foo", Field}}, "1:0-2"},
        {"three cells apart: one run", {{L"a   b"}}, {{L"x   y"}}, "1:0-4"},
        {"four cells apart: two", {{L"a    b"}}, {{L"x    y"}}, "1:0-0 1:5-5"},
        {"each row its own runs", {{L"a", Plain, 0}, {L"b", Plain, 2}},
         {{L"x", Plain, 0}, {L"y", Plain, 2}}, "0:0-0 2:0-0"},
        {"a row's end and the next row's start",
         {{L"               a", Plain, 0}, {L"b"}}, {{L"               x", Plain, 0}, {L"y"}},
         "0:15-15 1:0-0"},
        {"a wide character for another", {{L"ab" + kanji}}, {{L"ab" + other}}, "1:2-3"},
        {"a wide character's colours", {{kanji + L"      x"}}, {{kanji, Field}, {L"  " L"      x"}},
         "1:0-1"},
        {"a letter over its second half", {{kanji}}, {{L" |"}}, "1:0-1"},
        {"a wide character over two letters' places", {{L"ab|"}}, {{kanji + L"|"}}, "1:0-1"},
        {"a letter after it", {{kanji + L"a"}}, {{kanji + L"b"}}, "1:2-2"},
        {"a letter before it", {{L"a" + kanji}}, {{L"b" + kanji}}, "1:0-0"},
        {"typed after wide ones", {{kanji + other}}, {{kanji + other + L"x"}}, "1:4-4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunsText(ChangedRuns(Frame(c.before), Frame(c.after), Width)), c.runs);
    }
}

TEST(FrameChanges, ARunNeverHoldsHalfAWideCharacter)
{
    // Every way of changing one cell of a row of wide and narrow characters:
    // a letter, a wide character, new colours (a shadow's edge may fall on a
    // wide character's second half). Each run starts on a character's first
    // half and ends on its last, in the frame before and the one after.
    const std::wstring row = L"a\x65E5" L"b\x672C\x8A9E" L"cd";
    const char *changes[] = {"letter", "wide", "colours"};
    for (int x = 0; x < 9; ++x) {
        for (const char *change : changes) {
            SCOPED_TRACE(testing::Message() << "column " << x << ", " << change);
            Screen before(Width, Height), after(Width, Height);
            before.Write(0, 1, row, Plain);
            after.Write(0, 1, row, Plain);
            if (change == changes[0])
                after.Put(x, 1, L'|', Plain);
            else if (change == changes[1])
                after.Put(x, 1, 0x4E00, Plain);
            else
                after.Recolour(x, 1, Field);
            std::vector<CellRun> runs = ChangedRuns(before.Cells(), after.Cells(), Width);
            EXPECT_FALSE(runs.empty());
            for (const CellRun &run : runs) {
                for (const Screen *frame : {&before, &after}) {
                    EXPECT_FALSE(Screen::IsTrailingHalf(frame->At(run.left, run.y)));
                    EXPECT_FALSE(Screen::IsLeadingHalf(frame->At(run.right, run.y)));
                }
            }
        }
    }
}

}  // namespace
