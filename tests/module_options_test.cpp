// The options of the native 3.x build, through its DLL and the 3.x fake
// host: the files' names, guards and licence header as the stored options
// make them, the editor after a full write, the command-line prefix, the
// options dialog, and the boxes that say what failed.
#include <windows.h>

#include <string.h>

#include "driver_far3.h"
#include "driver_test.h"
#include "letters.h"
#include "module/messages.h"
#include "scratch.h"
#include "skeleton.h"

using namespace far3;

static const std::string Rule = "//" + std::string(75, '-');

static std::string SourceText(const std::string &includeName)
{
    return Rule + "\r\n#include \"" + includeName + "\"\r\n\r\n" + Rule + "\r\n";
}

static std::string GuardedHeader(const std::string &guard)
{
    return Rule + "\r\n#ifndef " + guard + "\r\n#define " + guard + "\r\n" + Rule + "\r\n" + Rule +
           "\r\n#endif\r\n";
}

static std::string PragmaOnceHeader()
{
    return Rule + "\r\n#pragma once\r\n" + Rule + "\r\n" + Rule + "\r\n";
}

// Today's year and date as the plugin reads them, in local time.
static std::string Today(bool yearOnly)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    wsprintfA(text, yearOnly ? "%04u" : "%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

class Options3 : public Far3Test {
protected:
    void StoreNumber(const wchar_t *name, unsigned long long number)
    {
        far3().Settings()[name] = StoredSetting3{FST_QWORD, number, L""};
    }
    void StoreText(const wchar_t *name, const std::wstring &text)
    {
        far3().Settings()[name] = StoredSetting3{FST_STRING, 0, text};
    }
    // Runs the command with a name of any letters.
    void RunLetters(const std::wstring &name, int radioItem)
    {
        driver->Start();
        far3().AnswerDialogLetters(name, radioItem);
        EXPECT_TRUE(driver->Open());
    }
    // Exactly one box: the failure box with that text above the subject.
    void ExpectFailureBox(int textId, const std::string &subject)
    {
        ASSERT_EQ(driver->Boxes().size(), 1u);
        const ShownBox box = driver->Boxes()[0];
        EXPECT_TRUE(IsWarningBox(*driver, box));
        EXPECT_EQ(box.lines, Far3FailureLines(*driver, textId, subject));
    }
    std::string Placed(const std::string &name) const { return folder + "\\" + name; }
};

// --- names and guards --------------------------------------------------------------

struct LayoutCase {
    const char *what;
    int sourceSuffix, headerSuffix, guard;  // -1: not stored
    int radioItem;                          // 3 C, 4 C++
    const wchar_t *name;
    const wchar_t *sourceFile, *headerFile;  // below the scratch folder
    std::string source, header;
};

class Layouts : public Options3, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, NameAndGuardTheFilesAsTheOptionsSay)
{
    const LayoutCase &c = GetParam();
    if (c.sourceSuffix >= 0)
        StoreNumber(L"SourceSuffix", c.sourceSuffix);
    if (c.headerSuffix >= 0)
        StoreNumber(L"HeaderSuffix", c.headerSuffix);
    if (c.guard >= 0)
        StoreNumber(L"Guard", c.guard);
    CreateDirectoryA("sub", nullptr);
    RunLetters(c.name, c.radioItem);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes(std::wstring(c.sourceFile)), c.source);
    EXPECT_EQ(ReadFileBytes(std::wstring(c.headerFile)), c.header);
    std::vector<std::wstring> written = ListFolder(OemLetters(folder));
    written.erase(std::remove(written.begin(), written.end(), L"sub"), written.end());
    std::vector<std::wstring> below = ListFolder(OemLetters(folder + "\\sub"));
    EXPECT_EQ(written.size() + below.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Layouts,
    testing::Values(
        LayoutCase{"Defaults", -1, -1, -1, 4, L"Foo", L"Foo.cpp", L"Foo.h", ExpectedSource("Foo"),
                   ExpectedHeader("Foo")},
        LayoutCase{"DefaultsStored", 0, 0, 0, 4, L"Foo", L"Foo.cpp", L"Foo.h",
                   ExpectedSource("Foo"), ExpectedHeader("Foo")},
        LayoutCase{"SourceCc", 1, -1, -1, 4, L"Foo", L"Foo.cc", L"Foo.h", SourceText("Foo.h"),
                   GuardedHeader("FooH")},
        LayoutCase{"SourceCxx", 2, -1, -1, 4, L"Foo", L"Foo.cxx", L"Foo.h", SourceText("Foo.h"),
                   GuardedHeader("FooH")},
        LayoutCase{"SourceCPlusPlus", 3, -1, -1, 4, L"Foo", L"Foo.c++", L"Foo.h",
                   SourceText("Foo.h"), GuardedHeader("FooH")},
        LayoutCase{"CModuleKeepsDotC", 2, -1, -1, 3, L"Foo", L"Foo.c", L"Foo.h",
                   SourceText("Foo.h"), GuardedHeader("FooH")},
        LayoutCase{"HeaderHpp", -1, 1, -1, 4, L"Foo", L"Foo.cpp", L"Foo.hpp",
                   SourceText("Foo.hpp"), GuardedHeader("FooH")},
        LayoutCase{"HeaderHh", -1, 2, -1, 4, L"Foo", L"Foo.cpp", L"Foo.hh", SourceText("Foo.hh"),
                   GuardedHeader("FooH")},
        // The header suffixes are a C++ module's; a C module keeps ".h".
        LayoutCase{"CModuleKeepsDotH", 1, 1, -1, 3, L"Foo", L"Foo.c", L"Foo.h",
                   SourceText("Foo.h"), GuardedHeader("FooH")},
        LayoutCase{"HeaderHxx", 1, 3, -1, 4, L"Foo", L"Foo.cc", L"Foo.hxx",
                   SourceText("Foo.hxx"), GuardedHeader("FooH")},
        LayoutCase{"UpperGuard", -1, -1, 1, 4, L"Foo", L"Foo.cpp", L"Foo.h", SourceText("Foo.h"),
                   GuardedHeader("FOO_H")},
        LayoutCase{"UpperGuardDots", -1, 1, 1, 4, L"my.unit", L"my.unit.cpp", L"my.unit.hpp",
                   SourceText("my.unit.hpp"), GuardedHeader("MY_UNIT_H")},
        LayoutCase{"UpperGuardSpaces", -1, -1, 1, 4, L"My Unit", L"My Unit.cpp", L"My Unit.h",
                   SourceText("My Unit.h"), GuardedHeader("MY_UNIT_H")},
        LayoutCase{"UpperGuardFolder", -1, -1, 1, 4, L"sub\\Core", L"sub\\Core.cpp",
                   L"sub\\Core.h", SourceText("sub\\Core.h"), GuardedHeader("CORE_H")},
        LayoutCase{"UpperGuardLeadingDigit", -1, -1, 1, 4, L"3d_view", L"3d_view.cpp",
                   L"3d_view.h", SourceText("3d_view.h"), GuardedHeader("_3D_VIEW_H")},
        LayoutCase{"UpperGuardSigns", -1, -1, 1, 4, L"x-y+z_9", L"x-y+z_9.cpp", L"x-y+z_9.h",
                   SourceText("x-y+z_9.h"), GuardedHeader("X_Y_Z_9_H")},
        // Each letter outside ASCII is one '_', a pair of surrogates too.
        LayoutCase{"UpperGuardNonAscii", -1, -1, 1, 4, L"Caf\u00e9\u65e5", L"Caf\u00e9\u65e5.cpp",
                   L"Caf\u00e9\u65e5.h", SourceText("Caf\xc3\xa9\xe6\x97\xa5.h"),
                   GuardedHeader("CAF___H")},
        LayoutCase{"UpperGuardSurrogatePair", -1, -1, 1, 4, L"a\U0001F600b", L"a\U0001F600b.cpp",
                   L"a\U0001F600b.h", SourceText("a\xf0\x9f\x98\x80" "b.h"),
                   GuardedHeader("A_B_H")},
        LayoutCase{"PragmaOnce", -1, -1, 2, 4, L"Foo", L"Foo.cpp", L"Foo.h", SourceText("Foo.h"),
                   PragmaOnceHeader()},
        LayoutCase{"PragmaOnceHpp", -1, 1, 2, 4, L"Foo", L"Foo.cpp", L"Foo.hpp",
                   SourceText("Foo.hpp"), PragmaOnceHeader()},
        // The NameH guard stays the name as typed, folders and all.
        LayoutCase{"NameGuardFolder", -1, 1, 0, 4, L"sub\\Core", L"sub\\Core.cpp",
                   L"sub\\Core.hpp", SourceText("sub\\Core.hpp"), GuardedHeader("sub\\CoreH")}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.what); });

TEST_F(Options3, DefaultsWriteTodaysBytes)
{
    Run("Foo", 4);
    EXPECT_EQ(ReadFileBytes("Foo.cpp").size(), 178u);
    EXPECT_EQ(ReadFileBytes("Foo.h").size(), 273u);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo"));
    EXPECT_TRUE(host().editorCalls.empty());
}

// A stored value that is missing, of another type or out of range counts
// as the default.
struct UnfitSettingCase {
    const char *what;
    const wchar_t *name;
    StoredSetting3 value;
};

class UnfitSettings : public Options3, public testing::WithParamInterface<UnfitSettingCase> {};

TEST_P(UnfitSettings, CountAsTheDefault)
{
    const UnfitSettingCase &c = GetParam();
    far3().Settings()[c.name] = c.value;
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.cpp", "Foo.h"}));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo"));
    EXPECT_TRUE(host().editorCalls.empty());
    PluginInfo info = {};
    info.StructSize = sizeof(info);
    far3().plugin().GetPluginInfoW(&info);
    ASSERT_TRUE(info.CommandPrefix);
    EXPECT_EQ(std::wstring(info.CommandPrefix), L"module");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnfitSettings,
    testing::Values(UnfitSettingCase{"SourceSuffixPastTheList", L"SourceSuffix", {FST_QWORD, 4, L""}},
                    UnfitSettingCase{"SourceSuffixAsText", L"SourceSuffix", {FST_STRING, 0, L"1"}},
                    UnfitSettingCase{"HeaderSuffixBeyond32Bits", L"HeaderSuffix",
                                     {FST_QWORD, 0x100000001ULL, L""}},
                    UnfitSettingCase{"GuardPastTheList", L"Guard", {FST_QWORD, 3, L""}},
                    UnfitSettingCase{"GuardAllOnes", L"Guard", {FST_QWORD, ~0ULL, L""}},
                    UnfitSettingCase{"EditorTwo", L"OpenInEditor", {FST_QWORD, 2, L""}},
                    UnfitSettingCase{"EditorAsText", L"OpenInEditor", {FST_STRING, 0, L"1"}},
                    UnfitSettingCase{"LicenceAsNumber", L"LicenceFile", {FST_QWORD, 1, L""}},
                    UnfitSettingCase{"LicenceTooLong", L"LicenceFile",
                                     {FST_STRING, 0, std::wstring(MAX_PATH, L'x')}},
                    UnfitSettingCase{"PrefixAsNumber", L"CommandPrefix", {FST_QWORD, 7, L""}},
                    UnfitSettingCase{"PrefixWithColon", L"CommandPrefix", {FST_STRING, 0, L"a:b"}},
                    UnfitSettingCase{"PrefixDrive", L"CommandPrefix", {FST_STRING, 0, L"c"}},
                    UnfitSettingCase{"PrefixTooLong", L"CommandPrefix",
                                     {FST_STRING, 0, std::wstring(100, L'p')}}),
    [](const testing::TestParamInfo<UnfitSettingCase> &info) { return std::string(info.param.what); });

// --- the licence header ------------------------------------------------------------

struct LicenceCase {
    const char *what;
    std::string file;      // the licence file's bytes
    const wchar_t *name;   // the module name typed
    std::string source;    // what stands above the source's first rule
    std::string header;    // and above the header's
};

class Licences : public Options3, public testing::WithParamInterface<LicenceCase> {};

TEST_P(Licences, StandOnTopOfBothFiles)
{
    const LicenceCase &c = GetParam();
    WriteFileBytes("licence.txt", c.file);
    StoreText(L"LicenceFile", OemLetters(folder) + L"\\licence.txt");
    StoreNumber(L"HeaderSuffix", 1);
    CreateDirectoryA("sub", nullptr);
    RunLetters(c.name, 4);
    ExpectNoBox();
    std::wstring name = c.name;
    std::string content = Utf8(name);
    EXPECT_EQ(ReadFileBytes(name + L".cpp"), c.source + SourceText(content + ".hpp"));
    EXPECT_EQ(ReadFileBytes(name + L".hpp"), c.header + GuardedHeader(content + "H"));
}

static std::string Repeated(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

static std::string Year()
{
    return Today(true);
}

static std::string Date()
{
    return Today(false);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Licences,
    testing::Values(
        LicenceCase{"LfLines", "Line one\nLine two\n", L"Foo", "Line one\r\nLine two\r\n",
                    "Line one\r\nLine two\r\n"},
        LicenceCase{"CrLfLines", "Line one\r\nLine two\r\n", L"Foo", "Line one\r\nLine two\r\n",
                    "Line one\r\nLine two\r\n"},
        LicenceCase{"CrLines", "One\rTwo\r", L"Foo", "One\r\nTwo\r\n", "One\r\nTwo\r\n"},
        LicenceCase{"MixedLines", "a\r\nb\nc\r\rd", L"Foo", "a\r\nb\r\nc\r\n\r\nd\r\n",
                    "a\r\nb\r\nc\r\n\r\nd\r\n"},
        LicenceCase{"NoFinalLineEnding", "// (c) me", L"Foo", "// (c) me\r\n", "// (c) me\r\n"},
        LicenceCase{"ByteOrderMarkDropped", "\xEF\xBB\xBF// text\n", L"Foo", "// text\r\n",
                    "// text\r\n"},
        LicenceCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", L"Foo", "", ""},
        LicenceCase{"Empty", "", L"Foo", "", ""},
        LicenceCase{"BlankLinesKept", "\n\nx\n\n", L"Foo", "\r\n\r\nx\r\n\r\n", "\r\n\r\nx\r\n\r\n"},
        LicenceCase{"Placeholders", "// %FILE% of %MODULE%, %YEAR% (%DATE%)\n", L"Foo",
                    "// Foo.cpp of Foo, " + Year() + " (" + Date() + ")\r\n",
                    "// Foo.hpp of Foo, " + Year() + " (" + Date() + ")\r\n"},
        LicenceCase{"PlaceholdersTwice", "%FILE%%FILE%\n", L"Foo", "Foo.cppFoo.cpp\r\n",
                    "Foo.hppFoo.hpp\r\n"},
        LicenceCase{"PercentPercent", "100%% %%FILE%% %%%\n", L"Foo", "100% %FILE% %%\r\n",
                    "100% %FILE% %%\r\n"},
        LicenceCase{"OtherPercentsStay", "50% %file% %X% %FILE %\n", L"Foo",
                    "50% %file% %X% %FILE %\r\n", "50% %file% %X% %FILE %\r\n"},
        LicenceCase{"PercentAtTheEnd", "%", L"Foo", "%\r\n", "%\r\n"},
        // What a replacement put there is never replaced again.
        LicenceCase{"NameHoldingAPlaceholder", "%MODULE% %FILE%\n", L"%YEAR%",
                    "%YEAR% %YEAR%.cpp\r\n", "%YEAR% %YEAR%.hpp\r\n"},
        LicenceCase{"NameInAFolder", "%FILE% %MODULE%\n", L"sub\\Core",
                    "Core.cpp sub\\Core\r\n", "Core.hpp sub\\Core\r\n"},
        LicenceCase{"NonAsciiName", "%FILE% %MODULE%\n", L"Caf\u00e9",
                    "Caf\xc3\xa9.cpp Caf\xc3\xa9\r\n", "Caf\xc3\xa9.hpp Caf\xc3\xa9\r\n"},
        LicenceCase{"Utf8TextKept", "\xc2\xa9 \xd0\x96\xd1\x83\xd0\xba \xf0\x9f\x98\x80\n", L"Foo",
                    "\xc2\xa9 \xd0\x96\xd1\x83\xd0\xba \xf0\x9f\x98\x80\r\n",
                    "\xc2\xa9 \xd0\x96\xd1\x83\xd0\xba \xf0\x9f\x98\x80\r\n"},
        LicenceCase{"Exactly64KiB", std::string(65535, 'a') + "\n", L"Foo",
                    std::string(65535, 'a') + "\r\n", std::string(65535, 'a') + "\r\n"},
        LicenceCase{"Exactly64KiBWithAMark", "\xEF\xBB\xBF" + std::string(65532, 'b') + "\n",
                    L"Foo", std::string(65532, 'b') + "\r\n", std::string(65532, 'b') + "\r\n"},
        // Each byte a line end that grows by one: the text at twice the file.
        LicenceCase{"Exactly64KiBOfLf", std::string(65536, '\n'), L"Foo", Repeated("\r\n", 65536),
                    Repeated("\r\n", 65536)},
        LicenceCase{"Exactly64KiBOfCr", std::string(65536, '\r'), L"Foo", Repeated("\r\n", 65536),
                    Repeated("\r\n", 65536)}),
    [](const testing::TestParamInfo<LicenceCase> &info) { return std::string(info.param.what); });

TEST_F(Options3, LicenceAsARelativePathIsTakenFromThePanelsFolder)
{
    ASSERT_TRUE(CreateDirectoryA("panel", nullptr));
    ASSERT_TRUE(CreateDirectoryA("elsewhere", nullptr));
    WriteFileBytes("panel\\licence.txt", "panel's\n");
    WriteFileBytes("elsewhere\\licence.txt", "current folder's\n");
    host().panelFolder = OemLetters(folder + "\\panel");
    ASSERT_TRUE(SetCurrentDirectoryA("elsewhere"));
    StoreText(L"LicenceFile", L"licence.txt");
    Run("Foo", 4);
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("panel\\Foo.cpp"), "panel's\r\n" + ExpectedSource("Foo"));
    EXPECT_EQ(ReadFileBytes("panel\\Foo.h"), "panel's\r\n" + ExpectedHeader("Foo"));
}

TEST_F(Options3, LicenceWithEveryOtherOption)
{
    WriteFileBytes("licence.txt", "/* %FILE% */");
    StoreText(L"LicenceFile", OemLetters(folder) + L"\\licence.txt");
    StoreNumber(L"SourceSuffix", 2);
    StoreNumber(L"HeaderSuffix", 3);
    StoreNumber(L"Guard", 2);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cxx"), "/* Foo.cxx */\r\n" + SourceText("Foo.hxx"));
    EXPECT_EQ(ReadFileBytes("Foo.hxx"), "/* Foo.hxx */\r\n" + PragmaOnceHeader());
}

// The text read before serves only while the file keeps its size and time
// of last change; a changed or removed file is read again.
TEST_F(Options3, LicenceChangedBetweenRunsIsReadAgain)
{
    StoreText(L"LicenceFile", OemLetters(folder) + L"\\licence.txt");
    WriteFileBytes("licence.txt", "AAAA\n");
    Run("Foo", 4);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "AAAA\r\n" + ExpectedSource("Foo"));

    // The same size, a later time.
    WriteFileBytes("licence.txt", "BBBB\n");
    HANDLE file = CreateFileA("licence.txt", FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME later = {0x12345678, 0x01D00000};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &later));
    CloseHandle(file);
    driver->ForgetRuns();
    driver->AnswerBoxes({0});
    driver->AnswerDialog("Foo", 4);
    EXPECT_TRUE(driver->Open());
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "BBBB\r\n" + ExpectedSource("Foo"));

    ASSERT_TRUE(DeleteFileA("licence.txt"));
    driver->ForgetRuns();
    driver->AnswerDialog("Bar", 4);
    EXPECT_TRUE(driver->Open());
    ExpectFailureBox(MsgLicenceMissing, OemBytes(OemLetters(folder) + L"\\licence.txt"));
    EXPECT_FALSE(FileExists("Bar.cpp"));
}

TEST_F(Options3, LicenceMendedAfterAFaultIsRead)
{
    std::wstring path = OemLetters(folder) + L"\\licence.txt";
    StoreText(L"LicenceFile", path);
    WriteFileBytes("licence.txt", "Caf\xe9\n");
    Run("Foo", 4);
    ExpectFailureBox(MsgLicenceNotUtf8, OemBytes(path));
    EXPECT_FALSE(FileExists("Foo.cpp"));

    WriteFileBytes("licence.txt", "Caf\xc3\xa9 \xc2\xa9\n");
    driver->ForgetRuns();
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "Caf\xc3\xa9 \xc2\xa9\r\n" + ExpectedSource("Foo"));
}

struct LicenceFaultCase {
    const char *what;
    std::string file;  // the licence file's bytes; "": see `setup`
    int setup;         // 0 the bytes, 1 no file, 2 a folder, 3 locked
    int textId;
    unsigned long systemError;  // 0: none asked for
};

class LicenceFaults : public Options3, public testing::WithParamInterface<LicenceFaultCase> {};

TEST_P(LicenceFaults, NameTheFileAndWhyAndWriteNothing)
{
    const LicenceFaultCase &c = GetParam();
    void *lock = nullptr;
    if (c.setup == 0 || c.setup == 3)
        WriteFileBytes("licence.txt", c.file);
    if (c.setup == 2) {
        ASSERT_TRUE(CreateDirectoryA("licence.txt", nullptr));
    }
    if (c.setup == 3)
        lock = LockFileExclusively("licence.txt");
    std::wstring path = OemLetters(folder) + L"\\licence.txt";
    StoreText(L"LicenceFile", path);
    StoreNumber(L"OpenInEditor", 1);
    driver->StoreKind(0);
    Run("Foo", 4);
    if (lock)
        CloseHandle(lock);

    ExpectFailureBox(c.textId, OemBytes(path));
    const ShownBox box = driver->Boxes()[0];
    EXPECT_EQ(box.systemText, c.systemError != 0);
    EXPECT_EQ(box.systemError, c.systemError);
    // Nothing written, no question, no editor; the kind is stored all the same.
    EXPECT_FALSE(FileExists("Foo.cpp"));
    EXPECT_FALSE(FileExists("Foo.h"));
    EXPECT_TRUE(host().editorCalls.empty());
    EXPECT_EQ(driver->StoredKind(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LicenceFaults,
    testing::Values(
        LicenceFaultCase{"Missing", "", 1, MsgLicenceMissing, 0},
        LicenceFaultCase{"AFolder", "", 2, MsgLicenceUnreadable, ERROR_ACCESS_DENIED},
        LicenceFaultCase{"Locked", "text\n", 3, MsgLicenceUnreadable, ERROR_SHARING_VIOLATION},
        LicenceFaultCase{"OneByteOver64KiB", std::string(65536, 'a') + "\n", 0,
                         MsgLicenceTooLarge, 0},
        LicenceFaultCase{"Large", std::string(1 << 20, 'a'), 0, MsgLicenceTooLarge, 0},
        LicenceFaultCase{"Latin1", "Caf\xe9\n", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"LoneContinuation", "a\x80z\n", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"Overlong", "\xc0\xaf\n", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"OverlongThreeBytes", "\xe0\x80\xaf\n", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"Surrogate", "\xed\xa0\x80\n", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"BeyondU10FFFF", "\xf4\x90\x80\x80\n", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"CutAtTheEnd", "ok \xe2\x82", 0, MsgLicenceNotUtf8, 0},
        LicenceFaultCase{"Utf16", "\xff\xfe/\0/\0", 0, MsgLicenceNotUtf8, 0}),
    [](const testing::TestParamInfo<LicenceFaultCase> &info) { return std::string(info.param.what); });

// --- the editor ----------------------------------------------------------------------

TEST_F(Options3, EditorOpensTheSourceOnlyAfterBothFilesAreWritten)
{
    StoreNumber(L"OpenInEditor", 1);
    StoreNumber(L"HeaderSuffix", 1);
    std::string sourceAtCall, headerAtCall;
    size_t redrawsAtCall = 0;
    host().onEditor = [&] {
        sourceAtCall = ReadFileBytes("Foo.cpp");
        headerAtCall = ReadFileBytes("Foo.hpp");
        for (const PanelCall3 &call : host().panelCalls)
            redrawsAtCall += call.command == FCTL_REDRAWPANEL;
    };
    Run("Foo", 4);
    ExpectNoBox();
    ASSERT_EQ(host().editorCalls.size(), 1u);
    const EditorCall3 &call = host().editorCalls[0];
    EXPECT_EQ(call.fileName, OemLetters(Placed("Foo.cpp")));
    EXPECT_EQ(sourceAtCall, SourceText("Foo.hpp"));
    EXPECT_EQ(headerAtCall, GuardedHeader("FooH"));
    // The panel's cursor is on the source first; the editor is a window of
    // its own that returns at once, after every dialog is gone.
    EXPECT_EQ(redrawsAtCall, 1u);
    EXPECT_EQ(call.dialogsAlive, 0);
    EXPECT_EQ(call.flags, EF_NONMODAL | EF_IMMEDIATERETURN);
    EXPECT_FALSE(call.titleGiven);
    EXPECT_EQ(call.x1, 0);
    EXPECT_EQ(call.y1, 0);
    EXPECT_EQ(call.x2, -1);
    EXPECT_EQ(call.y2, -1);
    // On the empty line below the include, in the files' UTF-8.
    EXPECT_EQ(call.startLine, 3);
    EXPECT_EQ(call.startChar, 1);
    EXPECT_EQ(call.codePage, 65001u);
}

TEST_F(Options3, EditorCursorIsBelowTheIncludeUnderALicence)
{
    WriteFileBytes("licence.txt", "one\ntwo\nthree");
    StoreText(L"LicenceFile", OemLetters(folder) + L"\\licence.txt");
    StoreNumber(L"OpenInEditor", 1);
    ASSERT_TRUE(CreateDirectoryA("panel", nullptr));
    host().panelFolder = OemLetters(folder + "\\panel");
    Run("sub\\..\\Foo", 3);
    ExpectNoBox();
    ASSERT_EQ(host().editorCalls.size(), 1u);
    // A full path, below the panel's folder, not the current one.
    EXPECT_EQ(host().editorCalls[0].fileName, OemLetters(Placed("panel\\Foo.c")));
    EXPECT_EQ(host().editorCalls[0].startLine, 6);
}

struct NoEditorCase {
    const char *what;
    int setup;       // 0 existing files kept, 1 a folder at the header, 2 a device name,
                     // 3 cancelled, 4 option off
    const char *name;
};

class NoEditor : public Options3, public testing::WithParamInterface<NoEditorCase> {};

TEST_P(NoEditor, AfterARefusalAFailureOrKeptFiles)
{
    const NoEditorCase &c = GetParam();
    StoreNumber(L"OpenInEditor", c.setup == 4 ? 0 : 1);
    if (c.setup == 0)
        WriteFileBytes("Foo.cpp", "mine");
    if (c.setup == 1) {
        ASSERT_TRUE(CreateDirectoryA("Foo.h", nullptr));
    }
    driver->AnswerBoxes({1});  // keep
    driver->Start();
    if (c.setup == 3)
        driver->CancelDialog();
    else
        driver->AnswerDialog(c.name, 4);
    EXPECT_TRUE(driver->Open());
    EXPECT_TRUE(host().editorCalls.empty());
    EXPECT_EQ(driver->Boxes().size(), c.setup == 3 || c.setup == 4 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Runs, NoEditor,
                         testing::Values(NoEditorCase{"Kept", 0, "Foo"},
                                         NoEditorCase{"HeaderFailed", 1, "Foo"},
                                         NoEditorCase{"Refused", 2, "NUL"},
                                         NoEditorCase{"Cancelled", 3, "Foo"},
                                         NoEditorCase{"OptionOff", 4, "Foo"}),
                         [](const testing::TestParamInfo<NoEditorCase> &info) {
                             return std::string(info.param.what);
                         });

TEST_F(Options3, HostWithoutAnEditorStillGetsTheFiles)
{
    host().noEditor = true;
    StoreNumber(L"OpenInEditor", 1);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_TRUE(host().editorCalls.empty());
}

TEST_F(Options3, EditorAfterReplacingExistingFiles)
{
    StoreNumber(L"OpenInEditor", 1);
    WriteFileBytes("Foo.cpp", "mine");
    driver->AnswerBoxes({0});  // replace
    Run("Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(host().editorCalls.size(), 1u);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
}

// --- the command line ------------------------------------------------------------

struct CommandLineCase {
    const char *what;
    std::wstring typed;  // after the colon
    std::wstring field;  // the name field's text
};

class CommandLines : public Options3, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLines, OpenTheDialogWithTheName)
{
    const CommandLineCase &c = GetParam();
    driver->StoreKind(1);
    driver->Start();
    driver->CancelDialog();
    EXPECT_TRUE(far3().OpenCommandLine(c.typed));
    ASSERT_EQ(host().dialogs.size(), 1u);
    const RecordedDialog3 &dialog = host().dialogs[0];
    ASSERT_EQ(dialog.data.size(), 5u);
    EXPECT_EQ(dialog.data[1], c.field);
    // The kind preselected and the field's history as from the menu.
    EXPECT_EQ(dialog.items[3].Selected, 0);
    EXPECT_EQ(dialog.items[4].Selected, 1);
    EXPECT_EQ(dialog.items[1].Flags, DIF_HISTORY | DIF_USELASTHISTORY | DIF_FOCUS);
    EXPECT_EQ(dialog.history[1], L"quimbral_LastModuleName");
    EXPECT_TRUE(ListFolder(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CommandLines,
    testing::Values(CommandLineCase{"Name", L"Foo", L"Foo"},
                    CommandLineCase{"Nothing", L"", L""},
                    CommandLineCase{"OnlyBlanks", L"   ", L""},
                    CommandLineCase{"LeadingBlanks", L"   Foo", L"Foo"},
                    CommandLineCase{"LeadingTab", L"\tFoo", L"Foo"},
                    CommandLineCase{"TrailingBlanksAsTyped", L"Foo  ", L"Foo  "},
                    CommandLineCase{"BlanksInside", L" My Foo", L"My Foo"},
                    CommandLineCase{"Quoted", L"\"My Foo\"", L"My Foo"},
                    CommandLineCase{"QuotedWithBlanksAround", L"  \"My Foo\"  ", L"My Foo"},
                    CommandLineCase{"QuotedFolder", L"\"sub dir\\Foo\"", L"sub dir\\Foo"},
                    CommandLineCase{"EmptyQuotes", L"\"\"", L""},
                    CommandLineCase{"UnclosedQuoteAsTyped", L"\"Foo", L"\"Foo"},
                    CommandLineCase{"TextAfterTheQuotesAsTyped", L"\"a\" b", L"\"a\" b"},
                    CommandLineCase{"Unicode", L"\u65e5\u672c", L"\u65e5\u672c"},
                    CommandLineCase{"CutAtTheFieldsLimit", std::wstring(600, L'n'),
                                    std::wstring(511, L'n')}),
    [](const testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.what); });

TEST_F(Options3, CommandLineNameGoesTodaysRoad)
{
    StoreNumber(L"HeaderSuffix", 1);
    driver->Start();
    // The user takes the name as it stands and presses Enter.
    host().answerDialog = [](DialogState3 &state) -> intptr_t {
        return state.texts[1] == L"Bar" ? 1 : -1;
    };
    EXPECT_TRUE(far3().OpenCommandLine(L" Bar"));
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Bar.c"), SourceText("Bar.h"));
    EXPECT_EQ(ReadFileBytes("Bar.h"), GuardedHeader("BarH"));
    EXPECT_EQ(driver->StoredKind(), 0);
}

// --- the options dialog ------------------------------------------------------------

// The options dialog's items by index.
enum {
    SourceSuffixItem = 2,
    HeaderSuffixItem = 4,
    GuardItem = 6,
    LicenceItem = 8,
    EditorItem = 9,
    PrefixItem = 11,
    OkItem = 12,
    CancelItem = 13,
};

// Answers the options dialog with the choices and texts given, then OK.
struct OptionsAnswer {
    int source, header, guard;
    std::wstring licence;
    int editor;
    std::wstring prefix;
};

static std::function<intptr_t(DialogState3 &)> AnswerOptions(const OptionsAnswer &answer)
{
    return [answer](DialogState3 &state) -> intptr_t {
        if (state.texts.size() != 14)
            return -1;
        state.listPositions[SourceSuffixItem] = answer.source;
        state.listPositions[HeaderSuffixItem] = answer.header;
        state.listPositions[GuardItem] = answer.guard;
        state.texts[LicenceItem] = answer.licence;
        state.checks[EditorItem] = answer.editor;
        state.texts[PrefixItem] = answer.prefix;
        return OkItem;
    };
}

TEST_F(Options3, DialogShowsTheOptionsInForce)
{
    StoreNumber(L"SourceSuffix", 3);
    StoreNumber(L"HeaderSuffix", 2);
    StoreNumber(L"Guard", 1);
    StoreText(L"LicenceFile", L"C:\\licence.txt");
    StoreNumber(L"OpenInEditor", 1);
    StoreText(L"CommandPrefix", L"mk");
    driver->Start();
    intptr_t changed = -1;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    EXPECT_EQ(changed, 0);  // Esc

    ASSERT_EQ(host().dialogs.size(), 1u);
    const RecordedDialog3 &dialog = host().dialogs[0];
    EXPECT_EQ(GuidText(dialog.pluginId), GuidText(far3().globalInfo().Guid));
    EXPECT_EQ(dialog.helpTopic, L"Config");
    EXPECT_EQ(dialog.x1, -1);
    EXPECT_EQ(dialog.y1, -1);
    ASSERT_EQ(dialog.items.size(), 14u);
    const std::vector<std::vector<std::wstring>> lists = {
        {L"cpp", L"cc", L"cxx", L"c++"}, {L"h", L"hpp", L"hh", L"hxx"},
        {L"NameH", L"NAME_H", L"#pragma once"}};
    const int combos[] = {SourceSuffixItem, HeaderSuffixItem, GuardItem};
    const int chosen[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("combo " + std::to_string(combos[i]));
        const FarDialogItem &item = dialog.items[combos[i]];
        EXPECT_EQ(item.Type, DI_COMBOBOX);
        EXPECT_TRUE(item.Flags & DIF_DROPDOWNLIST);
        EXPECT_EQ(dialog.listTexts[combos[i]], lists[i]);
        EXPECT_EQ(dialog.listSelected[combos[i]], chosen[i]);
        EXPECT_TRUE(dialog.listSized[combos[i]]);
        EXPECT_EQ(dialog.data[combos[i]], lists[i][chosen[i]]);
    }
    EXPECT_TRUE(dialog.items[SourceSuffixItem].Flags & DIF_FOCUS);
    EXPECT_EQ(dialog.items[LicenceItem].Type, DI_EDIT);
    EXPECT_EQ(dialog.data[LicenceItem], L"C:\\licence.txt");
    EXPECT_TRUE(dialog.items[LicenceItem].Flags & DIF_HISTORY);
    EXPECT_EQ(dialog.history[LicenceItem], L"quimbral_LicenceFile");
    EXPECT_EQ(dialog.items[EditorItem].Type, DI_CHECKBOX);
    EXPECT_EQ(dialog.items[EditorItem].Selected, 1);
    EXPECT_EQ(dialog.items[PrefixItem].Type, DI_EDIT);
    EXPECT_EQ(dialog.data[PrefixItem], L"mk");
    EXPECT_FALSE(dialog.historyGiven[PrefixItem]);
    EXPECT_EQ(dialog.items[OkItem].Type, DI_BUTTON);
    EXPECT_TRUE(dialog.items[OkItem].Flags & DIF_DEFAULTBUTTON);
    EXPECT_EQ(dialog.items[CancelItem].Type, DI_BUTTON);
    EXPECT_FALSE(dialog.items[CancelItem].Flags & DIF_DEFAULTBUTTON);
    EXPECT_EQ(dialog.data[0], FakeText3(MsgOptionsTitle));
    EXPECT_EQ(dialog.data[EditorItem], FakeText3(MsgOpenInEditor));
    EXPECT_EQ(dialog.data[OkItem], FakeText3(MsgOkButton));
    EXPECT_EQ(dialog.data[CancelItem], FakeText3(MsgCancelButton));
    // Every item inside the dialog the host is asked for.
    for (const FarDialogItem &item : dialog.items) {
        EXPECT_LT(item.X2 + 1, dialog.x2);
        EXPECT_LT(item.Y2, dialog.y2);
    }
    // Nothing written back.
    EXPECT_EQ(far3().Settings()[L"SourceSuffix"].number, 3u);
    EXPECT_EQ(far3().Settings().size(), 6u);
}

TEST_F(Options3, DialogOfNothingStoredShowsTheDefaults)
{
    StoreNumber(L"Guard", 9);
    StoreText(L"CommandPrefix", L"x:y");
    driver->Start();
    intptr_t changed = -1;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    ASSERT_EQ(host().dialogs.size(), 1u);
    const RecordedDialog3 &dialog = host().dialogs[0];
    EXPECT_EQ(dialog.listSelected[SourceSuffixItem], 0);
    EXPECT_EQ(dialog.listSelected[HeaderSuffixItem], 0);
    EXPECT_EQ(dialog.listSelected[GuardItem], 0);
    EXPECT_EQ(dialog.data[LicenceItem], L"");
    EXPECT_EQ(dialog.items[EditorItem].Selected, 0);
    EXPECT_EQ(dialog.data[PrefixItem], L"module");
}

TEST_F(Options3, OkStoresEveryOptionAndTheNextRunUsesThem)
{
    driver->StoreKind(1);
    WriteFileBytes("licence.txt", "// %FILE%\n");
    driver->Start();
    host().answerDialog =
        AnswerOptions({1, 1, 2, OemLetters(folder) + L"\\licence.txt", 1, L"mk"});
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    EXPECT_EQ(changed, 1);
    ExpectNoBox();

    std::map<std::wstring, StoredSetting3> &settings = far3().Settings();
    auto number = [&](const wchar_t *name) {
        EXPECT_EQ(settings[name].type, FST_QWORD) << OemBytes(name);
        return settings[name].number;
    };
    auto text = [&](const wchar_t *name) {
        EXPECT_EQ(settings[name].type, FST_STRING) << OemBytes(name);
        return settings[name].text;
    };
    EXPECT_EQ(number(L"SourceSuffix"), 1u);
    EXPECT_EQ(number(L"HeaderSuffix"), 1u);
    EXPECT_EQ(number(L"Guard"), 2u);
    EXPECT_EQ(number(L"OpenInEditor"), 1u);
    EXPECT_EQ(text(L"LicenceFile"), OemLetters(folder) + L"\\licence.txt");
    EXPECT_EQ(text(L"CommandPrefix"), L"mk");
    EXPECT_EQ(driver->StoredKind(), 1);  // the kind beside them, untouched

    // The host asks for the plugin's information again after a change.
    PluginInfo info = {};
    info.StructSize = sizeof(info);
    far3().plugin().GetPluginInfoW(&info);
    ASSERT_TRUE(info.CommandPrefix);
    EXPECT_EQ(std::wstring(info.CommandPrefix), L"mk");

    driver->ForgetRuns();
    driver->AnswerDialog("Foo", 0);
    EXPECT_TRUE(driver->Open());
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cc"), "// Foo.cc\r\n" + SourceText("Foo.hpp"));
    EXPECT_EQ(ReadFileBytes("Foo.hpp"), "// Foo.hpp\r\n" + PragmaOnceHeader());
    EXPECT_EQ(host().editorCalls.size(), 1u);
}

TEST_F(Options3, EmptyPrefixMeansNone)
{
    driver->Start();
    host().answerDialog = AnswerOptions({0, 0, 0, L"", 0, L""});
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    EXPECT_EQ(changed, 1);
    PluginInfo info = {};
    info.StructSize = sizeof(info);
    far3().plugin().GetPluginInfoW(&info);
    EXPECT_EQ(info.CommandPrefix, nullptr);
}

struct CancelCase {
    const char *what;
    intptr_t result;  // DialogRun's
};

class OptionsCancelled : public Options3, public testing::WithParamInterface<CancelCase> {};

TEST_P(OptionsCancelled, ChangeNothing)
{
    StoreNumber(L"Guard", 1);
    driver->Start();
    intptr_t result = GetParam().result;
    host().answerDialog = [result](DialogState3 &state) -> intptr_t {
        state.listPositions[GuardItem] = 2;
        state.texts[PrefixItem] = L"zz";
        return result;
    };
    intptr_t changed = -1;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(far3().Settings().size(), 1u);
    EXPECT_EQ(far3().Settings()[L"Guard"].number, 1u);
    ExpectNoBox();
}

INSTANTIATE_TEST_SUITE_P(Ways, OptionsCancelled,
                         testing::Values(CancelCase{"Esc", -1}, CancelCase{"CtrlBreak", -2},
                                         CancelCase{"CancelButton", CancelItem}),
                         [](const testing::TestParamInfo<CancelCase> &info) {
                             return std::string(info.param.what);
                         });

TEST_F(Options3, ShiftF9OnTheMenuItemOpensTheSameDialog)
{
    driver->Start();
    host().answerDialog = AnswerOptions({2, 0, 0, L"", 0, L"module"});
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(&far3().menuGuid(), &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(far3().Settings()[L"SourceSuffix"].number, 2u);
}

struct PrefixCase {
    const char *what;
    std::wstring prefix;
    int textId;  // -1: taken
};

class Prefixes : public Options3, public testing::WithParamInterface<PrefixCase> {};

TEST_P(Prefixes, TheHostCannotTakeAreRefusedAndTheDialogOpensAgain)
{
    const PrefixCase &c = GetParam();
    WriteFileBytes("lic.txt", "// %FILE%\n");
    driver->Start();
    int runs = 0;
    host().answerDialog = [&](DialogState3 &state) -> intptr_t {
        ++runs;
        if (runs == 1)
            return AnswerOptions({3, 1, 1, L"lic.txt", 1, c.prefix})(state);
        return -1;  // Esc after the box
    };
    intptr_t changed = -1;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    if (c.textId < 0) {
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(runs, 1);
        ExpectNoBox();
        EXPECT_EQ(far3().Settings()[L"CommandPrefix"].text, c.prefix);
        return;
    }
    EXPECT_EQ(changed, 0);
    ExpectFailureBox(c.textId, OemBytes(c.prefix));
    EXPECT_EQ(driver->Boxes()[0].flags, 0x9u);
    // Opened again with everything as typed; nothing stored.
    ASSERT_EQ(host().dialogs.size(), 2u);
    const RecordedDialog3 &again = host().dialogs[1];
    EXPECT_EQ(again.data[PrefixItem], c.prefix);
    EXPECT_EQ(again.data[LicenceItem], L"lic.txt");
    EXPECT_EQ(again.listSelected[SourceSuffixItem], 3);
    EXPECT_EQ(again.listSelected[HeaderSuffixItem], 1);
    EXPECT_EQ(again.listSelected[GuardItem], 1);
    EXPECT_EQ(again.items[EditorItem].Selected, 1);
    EXPECT_TRUE(far3().Settings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, Prefixes,
    testing::Values(PrefixCase{"Colon", L"mod:ule", MsgPrefixHasColon},
                    PrefixCase{"TrailingColon", L"module:", MsgPrefixHasColon},
                    PrefixCase{"Blank", L"my mod", MsgPrefixHasBlank},
                    PrefixCase{"LeadingBlank", L" module", MsgPrefixHasBlank},
                    PrefixCase{"Tab", L"a\tb", MsgPrefixHasBlank},
                    PrefixCase{"Backslash", L"a\\b", MsgPrefixHasSlash},
                    PrefixCase{"Slash", L"a/b", MsgPrefixHasSlash},
                    PrefixCase{"LowerDrive", L"m", MsgPrefixIsDrive},
                    PrefixCase{"UpperDrive", L"Z", MsgPrefixIsDrive},
                    PrefixCase{"TwoLetters", L"mk", -1},
                    PrefixCase{"OneDigit", L"7", -1},
                    PrefixCase{"OneCyrillicLetter", L"\u0436", -1},
                    PrefixCase{"Dashes", L"new-module", -1}),
    [](const testing::TestParamInfo<PrefixCase> &info) { return std::string(info.param.what); });

TEST_F(Options3, RefusedPrefixThenAFitOneIsStored)
{
    driver->Start();
    int runs = 0;
    host().answerDialog = [&](DialogState3 &state) -> intptr_t {
        ++runs;
        return AnswerOptions({0, 1, 0, L"", 0, runs == 1 ? L"c" : L"cm"})(state);
    };
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(far3().Settings()[L"CommandPrefix"].text, L"cm");
    EXPECT_EQ(far3().Settings()[L"HeaderSuffix"].number, 1u);
}

// --- boxes that say what failed ------------------------------------------------------

TEST_F(Options3, HeaderFailureNamesTheHeaderAndTheSystemsReason)
{
    StoreNumber(L"HeaderSuffix", 1);
    ASSERT_TRUE(CreateDirectoryA("Foo.hpp", nullptr));
    Run("Foo", 4);
    ExpectFailureBox(MsgCreateFailed, "Foo.hpp");
    EXPECT_EQ(driver->Boxes()[0].flags, 0xBu);
    EXPECT_EQ(driver->Boxes()[0].systemError, static_cast<unsigned long>(ERROR_FILE_EXISTS));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), SourceText("Foo.hpp"));
}

TEST_F(Options3, MissingFolderNamesTheSourceAndThePathNotFound)
{
    Run("nowhere\\Foo", 4);
    ExpectFailureBox(MsgCreateFailed, "nowhere\\Foo.cpp");
    EXPECT_EQ(driver->Boxes()[0].systemError, static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Options3, FullDiskNamesTheFileAndASystemReason)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.h"));
    Run("Foo", 4);
    ExpectFailureBox(MsgCreateFailed, "Foo.h");
    EXPECT_NE(driver->Boxes()[0].systemError, 0u);
}

struct RefusalCase {
    const char *what;
    std::wstring name;
    int textId;
    bool namesTheSource;  // the box names the source file as typed, else the name
};

class OwnRefusals : public Options3, public testing::WithParamInterface<RefusalCase> {};

TEST_P(OwnRefusals, SayWhichInTheirOwnWords)
{
    const RefusalCase &c = GetParam();
    RunLetters(c.name, 4);
    ExpectFailureBox(c.textId, OemBytes(c.namesTheSource ? c.name + L".cpp" : c.name));
    EXPECT_FALSE(driver->Boxes()[0].systemText);
    EXPECT_TRUE(ListFolder(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, OwnRefusals,
    testing::Values(RefusalCase{"Device", L"NUL", MsgNoFileName, false},
                    RefusalCase{"DeviceInAFolder", L"sub\\com1", MsgNoFileName, false},
                    RefusalCase{"Stream", L"Foo:Bar", MsgNoFileName, false},
                    RefusalCase{"LoneSurrogate", L"a\xD800z", MsgNameNotUnicode, true},
                    RefusalCase{"OverThePathLimit", std::wstring(300, L'w'), MsgNoFileName, false},
                    // Wine keeps 255 bytes of UTF-8: 90 three-byte letters are cut.
                    RefusalCase{"CutByTheFileSystem", std::wstring(90, L'\u65e5'), MsgNameNotKept,
                                true}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.what); });

// A licence file the command could not read is refused at OK, as the command
// would refuse every module with it: the box names it, the dialog opens
// again as typed, and nothing is stored until it can serve.
TEST_F(Options3, LicenceThatIsNotThereIsRefusedAtOk)
{
    driver->Start();
    int runs = 0;
    host().answerDialog = [&](DialogState3 &state) -> intptr_t {
        if (++runs == 2)
            WriteFileBytes("later.txt", "// %FILE%\n");
        return AnswerOptions({0, 1, 0, L"later.txt", 0, L"module"})(state);
    };
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(runs, 2);
    ExpectFailureBox(MsgLicenceMissing, "later.txt");
    ASSERT_EQ(host().dialogs.size(), 2u);
    EXPECT_EQ(host().dialogs[1].data[LicenceItem], L"later.txt");
    EXPECT_EQ(far3().Settings()[L"LicenceFile"].text, L"later.txt");
}
