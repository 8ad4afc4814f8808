// The project's own UTF-8 conversion, both ways, at the edges of each
// length of sequence and of what Unicode holds, in the width of this
// build's wide characters: UTF-16 on Windows, UTF-32 elsewhere.
#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

#include "module/utf8_conversion.h"

static const bool WideIsUtf16 = sizeof(wchar_t) == 2;

// The wide text of code points; above 0xFFFF a pair in UTF-16. A surrogate
// among them stays the unit it is.
static std::wstring WideOf(const std::vector<unsigned long> &points)
{
    std::wstring text;
    for (unsigned long point : points) {
        if (WideIsUtf16 && point >= 0x10000 && point <= 0x10FFFF) {
            text += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(point);
        }
    }
    return text;
}

static const char *ResultName(Utf8Result result)
{
    return result == Utf8Result::Written ? "written" : result == Utf8Result::NotUnicode ? "not Unicode" : "too long";
}

struct EncodeCase {
    const char *what;
    std::vector<unsigned long> points;
    Utf8Result result;
    std::string bytes;  // when written
};

// Every width: characters at the edges of each length, and surrogates,
// which are no characters of their own in either width.
static const std::vector<EncodeCase> EveryWidth = {
    {"Empty", {}, Utf8Result::Written, ""},
    {"Ascii", {'F', 'o', 'o'}, Utf8Result::Written, "Foo"},
    {"LastOfOneByte", {0x7F}, Utf8Result::Written, "\x7F"},
    {"FirstOfTwoBytes", {0x80}, Utf8Result::Written, "\xC2\x80"},
    {"LastOfTwoBytes", {0x7FF}, Utf8Result::Written, "\xDF\xBF"},
    {"FirstOfThreeBytes", {0x800}, Utf8Result::Written, "\xE0\xA0\x80"},
    {"BeforeTheSurrogates", {0xD7FF}, Utf8Result::Written, "\xED\x9F\xBF"},
    {"AfterTheSurrogates", {0xE000}, Utf8Result::Written, "\xEE\x80\x80"},
    {"LastOfThreeBytes", {0xFFFF}, Utf8Result::Written, "\xEF\xBF\xBF"},
    {"FirstOfFourBytes", {0x10000}, Utf8Result::Written, "\xF0\x90\x80\x80"},
    {"LastCharacter", {0x10FFFF}, Utf8Result::Written, "\xF4\x8F\xBF\xBF"},
    {"MixedLengths", {'a', 0xE9, 0x65E5, 0x1F600}, Utf8Result::Written,
     "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"},
    {"FirstHighSurrogateAlone", {'a', 0xD800}, Utf8Result::NotUnicode, ""},
    {"LastHighSurrogateBeforeALetter", {0xDBFF, 'a'}, Utf8Result::NotUnicode, ""},
    {"LowSurrogateAlone", {0xDC00}, Utf8Result::NotUnicode, ""},
    {"LastLowSurrogate", {'a', 0xDFFF, 'b'}, Utf8Result::NotUnicode, ""},
    {"PairTheWrongWayRound", {0xDC00, 0xD800}, Utf8Result::NotUnicode, ""},
};

// UTF-32 alone: a pair of surrogates is two values that are no
// characters, and a unit may hold values beyond the last character.
static const std::vector<EncodeCase> Utf32Only = {
    {"PairOfSurrogates", {0xD800, 0xDC00}, Utf8Result::NotUnicode, ""},
    {"AboveTheLast", {0x110000}, Utf8Result::NotUnicode, ""},
    {"AboveTheLastAfterLetters", {'F', 'o', 'o', 0x110000}, Utf8Result::NotUnicode, ""},
    {"LargestPositive", {0x7FFFFFFF}, Utf8Result::NotUnicode, ""},
    {"AllBitsSet", {0xFFFFFFFF}, Utf8Result::NotUnicode, ""},
};

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, GivesTheBytesOrRefusesTheText)
{
    const EncodeCase &c = GetParam();
    std::wstring text = WideOf(c.points);
    char bytes[32];
    size_t length = 99;
    Utf8Result result = WideToUtf8(text.c_str(), bytes, sizeof(bytes), &length);
    ASSERT_STREQ(ResultName(result), ResultName(c.result));
    if (result == Utf8Result::Written) {
        EXPECT_EQ(std::string(bytes, length), c.bytes);
        EXPECT_EQ(bytes[length], '\0');
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWidth, Encode, testing::ValuesIn(EveryWidth),
                         [](const testing::TestParamInfo<EncodeCase> &info) {
                             return std::string(info.param.what);
                         });
INSTANTIATE_TEST_SUITE_P(Utf32, Encode,
                         testing::ValuesIn(WideIsUtf16 ? std::vector<EncodeCase>{} : Utf32Only),
                         [](const testing::TestParamInfo<EncodeCase> &info) {
                             return std::string(info.param.what);
                         });

struct RoomCase {
    const char *what;
    std::vector<unsigned long> points;
    size_t size;  // the bytes there are room for, the NUL among them
    Utf8Result result;
};

// What does not fit is refused whole, the bytes past the room untouched; a
// value that is no character is told wherever it stands.
TEST(EncodeRoom, TheNulMustFitAndNoCharacterComesFirst)
{
    const std::vector<RoomCase> cases = {
        {"ExactlyWithItsNul", {'a', 'b', 'c'}, 4, Utf8Result::Written},
        {"NoRoomForTheNul", {'a', 'b', 'c'}, 3, Utf8Result::TooLong},
        {"NoRoomAtAll", {'a'}, 0, Utf8Result::TooLong},
        {"EmptyInOneByte", {}, 1, Utf8Result::Written},
        {"TwoBytesWhereOneIsLeft", {'a', 0xE9}, 3, Utf8Result::TooLong},
        {"FourBytesWhereThreeAreLeft", {0x1F600}, 4, Utf8Result::TooLong},
        {"FourBytesAndTheNul", {0x1F600}, 5, Utf8Result::Written},
        {"NoCharacterPastTheRoom", {'a', 'b', 'c', 'd', 0xDC00}, 3, Utf8Result::NotUnicode},
    };
    for (const RoomCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring text = WideOf(c.points);
        char bytes[16];
        memset(bytes, '#', sizeof(bytes));
        size_t length = 99;
        EXPECT_STREQ(ResultName(WideToUtf8(text.c_str(), bytes, c.size, &length)),
                     ResultName(c.result));
        for (size_t i = c.size; i < sizeof(bytes); ++i)
            EXPECT_EQ(bytes[i], '#') << "byte " << i << " is past the room";
    }
}

struct DecodeCase {
    const char *what;
    std::string bytes;
    std::vector<unsigned long> points;  // each byte that starts no sequence: U+FFFD
    bool isUtf8;
};

static const std::vector<DecodeCase> DecodeCases = {
    {"Ascii", "Foo", {'F', 'o', 'o'}, true},
    {"LastOfOneByte", "\x7F", {0x7F}, true},
    {"FirstOfTwoBytes", "\xC2\x80", {0x80}, true},
    {"LastOfTwoBytes", "\xDF\xBF", {0x7FF}, true},
    {"FirstOfThreeBytes", "\xE0\xA0\x80", {0x800}, true},
    {"BeforeTheSurrogates", "\xED\x9F\xBF", {0xD7FF}, true},
    {"AfterTheSurrogates", "\xEE\x80\x80", {0xE000}, true},
    {"LastOfThreeBytes", "\xEF\xBF\xBF", {0xFFFF}, true},
    {"FirstOfFourBytes", "\xF0\x90\x80\x80", {0x10000}, true},
    {"LastCharacter", "\xF4\x8F\xBF\xBF", {0x10FFFF}, true},
    {"FirstSurrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"LastSurrogate", "\xED\xBF\xBF", {0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"AboveTheLast", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"LeadBeyondTheLast", "\xF5\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"OverlongTwoBytes", "\xC0\x80", {0xFFFD, 0xFFFD}, false},
    {"OverlongThreeBytes", "\xE0\x9F\xBF", {0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"ContinuationAlone", "a\x80" "b", {'a', 0xFFFD, 'b'}, false},
    {"NeverALead", "\xFF", {0xFFFD}, false},
    {"CutAtTheEnd", "a\xE6\x97", {'a', 0xFFFD, 0xFFFD}, false},
    {"CutBeforeALetter", "\xE6\x97" "a", {0xFFFD, 0xFFFD, 'a'}, false},
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheLettersAndTellsUtf8)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(IsUtf8(c.bytes.data(), c.bytes.size()), c.isUtf8);
    wchar_t text[32];
    Utf8ToWide(c.bytes.c_str(), text, 32);
    EXPECT_EQ(std::wstring(text), WideOf(c.points));
}

INSTANTIATE_TEST_SUITE_P(Bytes, Decode, testing::ValuesIn(DecodeCases),
                         [](const testing::TestParamInfo<DecodeCase> &info) {
                             return std::string(info.param.what);
                         });

// The room of the letters: as many as fit with the NUL, and in UTF-16 a
// pair never cut in two.
TEST(DecodeRoom, KeepsWhatFitsWithItsNul)
{
    wchar_t text[4] = {L'#', L'#', L'#', L'#'};
    Utf8ToWide("Foo!", text, 3);
    EXPECT_EQ(std::wstring(text), L"Fo");
    EXPECT_EQ(text[3], L'#');
    wchar_t two[2] = {L'#', L'#'};
    Utf8ToWide("\xF0\x9F\x98\x80", two, 2);
    EXPECT_EQ(std::wstring(two), WideIsUtf16 ? std::wstring() : WideOf({0x1F600}));
    two[0] = L'#';
    Utf8ToWide("x", two, 0);
    EXPECT_EQ(two[0], L'#');
}

// Every character there is goes to UTF-8 and comes back as itself; every
// surrogate and, in UTF-32, the values just above the last are refused.
TEST(RoundTrip, EveryCharacterComesBackAndNoOtherValueGoes)
{
    std::vector<unsigned long> wrong;
    for (unsigned long point = 1; point <= 0x10FFFF + (WideIsUtf16 ? 0 : 0x400); ++point) {
        bool character = point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        std::wstring text = WideOf({point});
        char bytes[8];
        size_t length = 0;
        Utf8Result result = WideToUtf8(text.c_str(), bytes, sizeof(bytes), &length);
        wchar_t back[4] = {};
        if (result == Utf8Result::Written)
            Utf8ToWide(bytes, back, 4);
        bool right = character ? result == Utf8Result::Written && IsUtf8(bytes, length) &&
                                     std::wstring(back) == text
                               : result == Utf8Result::NotUnicode;
        if (!right)
            wrong.push_back(point);
    }
    ASSERT_EQ(wrong.size(), 0u) << "the first: U+" << std::hex << wrong[0];
}
