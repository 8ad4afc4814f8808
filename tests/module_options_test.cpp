// The options of the builds that have them, 3.x (the DLL under Wine) and
// far2l (the shared object, natively), each through its driver and its
// recording host: the files' names, guards and licence header as the stored
// options make them, the editor after a full write, the command line, the
// options dialog and what it stores, the prefixes each host can take, and
// the boxes that say what failed. Where the hosts differ each build's own
// form is asserted; the rows of one host alone close the file.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <algorithm>

#ifdef _WIN32
#include <windows.h>

#include "driver_far3.h"
#else
#include "driver_far2l.h"
#endif
#include "driver_test.h"
#include "letters.h"
#include "module/messages.h"
#include "scratch.h"
#include "skeleton.h"

// The options dialog's items by index.
enum {
    FrameItem = 0,
    SourceSuffixItem = 2,
    HeaderSuffixItem = 4,
    GuardItem = 6,
    LicenceItem = 8,
    EditorItem = 9,
    PrefixItem = 11,
    TemplateItem = 13,
    OkItem = 14,
    CancelItem = 15,
};

// Item types and flags, alike in both interfaces (the 3.x ones 64-bit).
enum { EditType = 4, ButtonType = 7, CheckBoxType = 8, ComboBoxType = 10 };
const unsigned long long HistoryFlag = 0x40000, UseLastHistoryFlag = 0x200000,
                         DropDownListFlag = 0x100000, ManualAddHistoryFlag = 0x8000;

// The codes the 3.x host is asked to explain, as Windows numbers them.
enum : unsigned long {
    Win32PathNotFound = 3,
    Win32AccessDenied = 5,
    Win32SharingViolation = 32,
    Win32FileExists = 80,
};

// The editor's flags and the files' code page, alike in both interfaces.
const unsigned long long NonModalImmediateReturn = 0x101;
const unsigned long long Utf8CodePage = 65001;

static const std::string Rule = "//" + std::string(75, '-');

// The files' lines with "\n" between them: each build writes them with its
// own line end.
static std::string SourceText(const std::string &includeName)
{
    return Rule + "\n#include \"" + includeName + "\"\n\n" + Rule + "\n";
}

static std::string GuardedHeader(const std::string &guard)
{
    return Rule + "\n#ifndef " + guard + "\n#define " + guard + "\n" + Rule + "\n" + Rule +
           "\n#endif\n";
}

static std::string PragmaOnceHeader()
{
    return Rule + "\n#pragma once\n" + Rule + "\n" + Rule + "\n";
}

// Today's year, or date, as the plugin reads it: in local time.
static std::string Today(bool yearOnly)
{
    return LocalToday(yearOnly);
}

// Which hosts a row is for: the hosts' interfaces and rules differ.
enum Hosts { BothHosts, Far3Only, Far2lOnly };

// Every row of a table with each build of this tree that has options and
// that the row is for.
template <typename Case>
std::vector<std::tuple<Binding, Case>> Rows(const std::vector<Case> &cases)
{
    std::vector<std::tuple<Binding, Case>> rows;
    for (Binding binding : OptionBindings())
        for (const Case &c : cases)
            if (c.hosts == BothHosts || (c.hosts == Far3Only) == (binding == Binding::Far3))
                rows.emplace_back(binding, c);
    return rows;
}

class OptionsTest : public DriverTest {
protected:
    void StoreNumber(const char *name, long long number)
    {
        driver->StoreOption(name, NumberValue(number));
    }
    void StoreText(const char *name, const std::wstring &text)
    {
        driver->StoreOption(name, TextValue(text));
    }
    // A path of letters with "\\" between folders, as the host hands it on.
    std::wstring Path(const std::wstring &path) const { return driver->PathLetters(path); }
    // The same below the scratch folder.
    std::wstring Placed(const std::wstring &name) const
    {
        return Path(OemLetters(folder) + L"\\" + name);
    }
    // A name as it stands inside the files: UTF-8 of its letters.
    std::string Content(const std::wstring &name) const { return Utf8(Path(name)); }
    // A file's bytes, its name of letters with "\\" between folders.
    std::string FileBytes(const std::wstring &name) const { return ReadFileBytes(Path(name)); }
    // Lines with "\n" between them in the build's line ends; the folders in
    // them, spelled with "\\", with the host's separator.
    std::string Ended(const std::string &text) const
    {
        std::string ended;
        for (char c : text) {
            if (c == '\n')
                ended += LineEnd(binding());
            else if (c == '\\' && binding() == Binding::Far2l)
                ended += '/';
            else
                ended += c;
        }
        return ended;
    }
    // Runs the command with a name of any letters, "\\" between folders.
    void RunLetters(const std::wstring &name, int radioItem)
    {
        driver->Start();
        driver->AnswerDialogLetters(Path(name), radioItem);
        EXPECT_TRUE(driver->Open());
    }
    // ConfigureW from the configuration menu; its result.
    long long ConfigureNow(ConfigureFrom from = ConfigureFrom::ConfigurationMenu)
    {
        long long changed = -1;
        EXPECT_TRUE(driver->Configure(from, &changed));
        return changed;
    }
    std::wstring Published()
    {
        std::wstring prefix;
        return driver->PublishedPrefix(&prefix) ? prefix : L"(none)";
    }
    // The options dialog as shown: each value, as an answer would give it
    // (its closing button aside).
    void ExpectDialogShows(const ShownDialog &dialog, const OptionsAnswer &values)
    {
        ASSERT_EQ(dialog.items.size(), 16u);
        EXPECT_EQ(dialog.items[SourceSuffixItem].listSelected, values.sourceSuffix);
        EXPECT_EQ(dialog.items[HeaderSuffixItem].listSelected, values.headerSuffix);
        EXPECT_EQ(dialog.items[GuardItem].listSelected, values.guard);
        EXPECT_EQ(dialog.items[LicenceItem].letters, values.licenceFile);
        EXPECT_EQ(dialog.items[EditorItem].selected, values.openInEditor ? 1 : 0);
        EXPECT_EQ(dialog.items[PrefixItem].letters, values.commandPrefix);
    }
    // Exactly one box: the failure box with the text above the subject. A
    // failure of the system's has its reason too: the 3.x host is asked for
    // the text of far3Error, far2l's box shows strerror(far2lError).
    void ExpectFailureBox(int textId, const std::string &subject, unsigned long far3Error = 0,
                          int far2lError = 0)
    {
        std::vector<ShownBox> boxes = driver->Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        const ShownBox &box = boxes[0];
        EXPECT_TRUE(IsWarningBox(*driver, box));
        if (binding() == Binding::Far3) {
            EXPECT_EQ(box.lines, Far3FailureLines(*driver, textId, subject));
            EXPECT_EQ(box.flags, far3Error ? 0xBu : 0x9u);
            EXPECT_EQ(box.systemText, far3Error != 0);
            EXPECT_EQ(box.systemError, far3Error);
            return;
        }
        std::string filler = driver->Text(MsgFillerLine);
        std::vector<std::string> lines = {filler, driver->Text(textId), subject};
        if (far2lError)
            lines.push_back(strerror(far2lError));
        lines.push_back(filler);
        lines.push_back(filler);
        EXPECT_EQ(box.lines, BoxLines(binding(), lines));
        EXPECT_EQ(box.flags, WarningBoxFlags(binding()));
    }
};

class OptionsRun : public OptionsTest, public testing::WithParamInterface<Binding> {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        if (!HasFatalFailure())
            UseBinding(GetParam());
    }
};

template <typename Case>
class OptionsTable : public OptionsTest,
                     public testing::WithParamInterface<std::tuple<Binding, Case>> {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        if (!HasFatalFailure())
            UseBinding(std::get<0>(this->GetParam()));
    }
    const Case &TestCase() const { return std::get<1>(this->GetParam()); }
};

// --- names and guards --------------------------------------------------------------

struct LayoutCase {
    const char *what;
    int sourceSuffix, headerSuffix, guard;  // -1: not stored
    int radioItem;                          // 3 C, 4 C++
    std::wstring name;                      // "\\" between folders
    std::wstring sourceFile, headerFile;
    std::wstring include;  // the header as the source includes it
    std::wstring guardName;  // empty: #pragma once
    Hosts hosts = BothHosts;
};

using Layouts = OptionsTable<LayoutCase>;

TEST_P(Layouts, NameAndGuardTheFilesAsTheOptionsSay)
{
    const LayoutCase &c = TestCase();
    if (c.sourceSuffix >= 0)
        StoreNumber("SourceSuffix", c.sourceSuffix);
    if (c.headerSuffix >= 0)
        StoreNumber("HeaderSuffix", c.headerSuffix);
    if (c.guard >= 0)
        StoreNumber("Guard", c.guard);
    ASSERT_TRUE(MakeFolder("sub"));
    RunLetters(c.name, c.radioItem);
    ExpectNoBox();
    EXPECT_EQ(FileBytes(c.sourceFile), Ended(SourceText(Content(c.include))));
    EXPECT_EQ(FileBytes(c.headerFile),
              Ended(c.guardName.empty() ? PragmaOnceHeader() : GuardedHeader(Content(c.guardName))));
    std::vector<std::wstring> written = ListFolder(OemLetters(folder));
    written.erase(std::remove(written.begin(), written.end(), L"sub"), written.end());
    std::vector<std::wstring> below = ListFolder(Placed(L"sub"));
    EXPECT_EQ(written.size() + below.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Layouts,
    testing::ValuesIn(Rows<LayoutCase>({
        {"Defaults", -1, -1, -1, 4, L"Foo", L"Foo.cpp", L"Foo.h", L"Foo.h", L"FooH"},
        {"DefaultsStored", 0, 0, 0, 4, L"Foo", L"Foo.cpp", L"Foo.h", L"Foo.h", L"FooH"},
        {"SourceCc", 1, -1, -1, 4, L"Foo", L"Foo.cc", L"Foo.h", L"Foo.h", L"FooH"},
        {"SourceCxx", 2, -1, -1, 4, L"Foo", L"Foo.cxx", L"Foo.h", L"Foo.h", L"FooH"},
        {"SourceCPlusPlus", 3, -1, -1, 4, L"Foo", L"Foo.c++", L"Foo.h", L"Foo.h", L"FooH"},
        {"CModuleKeepsDotC", 2, -1, -1, 3, L"Foo", L"Foo.c", L"Foo.h", L"Foo.h", L"FooH"},
        {"HeaderHpp", -1, 1, -1, 4, L"Foo", L"Foo.cpp", L"Foo.hpp", L"Foo.hpp", L"FooH"},
        {"HeaderHh", -1, 2, -1, 4, L"Foo", L"Foo.cpp", L"Foo.hh", L"Foo.hh", L"FooH"},
        // The header suffixes are a C++ module's; a C module keeps ".h".
        {"CModuleKeepsDotH", 1, 1, -1, 3, L"Foo", L"Foo.c", L"Foo.h", L"Foo.h", L"FooH"},
        {"HeaderHxx", 1, 3, -1, 4, L"Foo", L"Foo.cc", L"Foo.hxx", L"Foo.hxx", L"FooH"},
        {"UpperGuard", -1, -1, 1, 4, L"Foo", L"Foo.cpp", L"Foo.h", L"Foo.h", L"FOO_H"},
        {"UpperGuardDots", -1, 1, 1, 4, L"my.unit", L"my.unit.cpp", L"my.unit.hpp",
         L"my.unit.hpp", L"MY_UNIT_H"},
        {"UpperGuardSpaces", -1, -1, 1, 4, L"My Unit", L"My Unit.cpp", L"My Unit.h", L"My Unit.h",
         L"MY_UNIT_H"},
        {"UpperGuardFolder", -1, -1, 1, 4, L"sub\\Core", L"sub\\Core.cpp", L"sub\\Core.h",
         L"sub\\Core.h", L"CORE_H"},
        {"UpperGuardLeadingDigit", -1, -1, 1, 4, L"3d_view", L"3d_view.cpp", L"3d_view.h",
         L"3d_view.h", L"_3D_VIEW_H"},
        {"UpperGuardSigns", -1, -1, 1, 4, L"x-y+z_9", L"x-y+z_9.cpp", L"x-y+z_9.h", L"x-y+z_9.h",
         L"X_Y_Z_9_H"},
        // Each letter outside ASCII is one '_': a pair of UTF-16 surrogates
        // too, and far2l's one UTF-32 value for it.
        {"UpperGuardNonAscii", -1, -1, 1, 4, L"Caf\u00e9\u65e5", L"Caf\u00e9\u65e5.cpp",
         L"Caf\u00e9\u65e5.h", L"Caf\u00e9\u65e5.h", L"CAF___H"},
        {"UpperGuardBeyondTheFirstPlane", -1, -1, 1, 4, L"a\U0001F600b", L"a\U0001F600b.cpp",
         L"a\U0001F600b.h", L"a\U0001F600b.h", L"A_B_H"},
        {"PragmaOnce", -1, -1, 2, 4, L"Foo", L"Foo.cpp", L"Foo.h", L"Foo.h", L""},
        {"PragmaOnceHpp", -1, 1, 2, 4, L"Foo", L"Foo.cpp", L"Foo.hpp", L"Foo.hpp", L""},
        // The NameH guard stays the name as typed, folders and all.
        {"NameGuardFolder", -1, 1, 0, 4, L"sub\\Core", L"sub\\Core.cpp", L"sub\\Core.hpp",
         L"sub\\Core.hpp", L"sub\\CoreH"},
    })),
    BindingCaseName<LayoutCase>);

TEST_P(OptionsRun, DefaultsWriteTheClassicFiles)
{
    Run("Foo", 4);
    ExpectNoBox();
    std::string source = ReadFileBytes("Foo.cpp"), header = ReadFileBytes("Foo.h");
    EXPECT_EQ(source.size(), binding() == Binding::Far3 ? 178u : 174u);
    EXPECT_EQ(header.size(), binding() == Binding::Far3 ? 273u : 267u);
    EXPECT_EQ(source, Source("Foo"));
    EXPECT_EQ(header, Header("Foo"));
    EXPECT_TRUE(driver->EditorCalls().empty());
}

// A stored value that is missing, of a form the store does not keep it in,
// or out of range counts as the default.
struct UnfitSettingCase {
    const char *what;
    const char *name;
    StoredValue value;
    Hosts hosts = BothHosts;
};

using UnfitSettings = OptionsTable<UnfitSettingCase>;

TEST_P(UnfitSettings, CountAsTheDefault)
{
    const UnfitSettingCase &c = TestCase();
    driver->StoreOption(c.name, c.value);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.cpp", "Foo.h"}));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), Header("Foo"));
    EXPECT_TRUE(driver->EditorCalls().empty());
    EXPECT_EQ(Published(), L"module");
}

INSTANTIATE_TEST_SUITE_P(
    Options, UnfitSettings,
    testing::ValuesIn(Rows<UnfitSettingCase>({
        {"SourceSuffixPastTheList", "SourceSuffix", NumberValue(4)},
        {"HeaderSuffixBeyond32Bits", "HeaderSuffix", NumberValue(0x100000001LL)},
        {"GuardPastTheList", "Guard", NumberValue(3)},
        // 3.x: a QWORD of all ones; far2l: "-1".
        {"GuardAllOnes", "Guard", NumberValue(-1)},
        {"EditorTwo", "OpenInEditor", NumberValue(2)},
        {"LicenceTooLong", "LicenceFile", TextValue(std::wstring(SystemPathLimit(), L'x'))},
        {"PrefixTooLongForTheField", "CommandPrefix", TextValue(std::wstring(100, L'p'))},
        {"PrefixWithABlank", "CommandPrefix", TextValue(L"a b")},
        // The 3.x store keeps a value's type.
        {"SourceSuffixAsText", "SourceSuffix", TextValue(L"1"), Far3Only},
        {"EditorAsText", "OpenInEditor", TextValue(L"1"), Far3Only},
        {"LicenceAsNumber", "LicenceFile", NumberValue(1), Far3Only},
        {"PrefixAsNumber", "CommandPrefix", NumberValue(7), Far3Only},
        // Each host's own rules for a prefix.
        {"PrefixWithColon", "CommandPrefix", TextValue(L"a:b"), Far3Only},
        {"PrefixDrive", "CommandPrefix", TextValue(L"c"), Far3Only},
        {"PrefixWithQuote", "CommandPrefix", TextValue(L"a\"b"), Far2lOnly},
        {"PrefixWithSlash", "CommandPrefix", TextValue(L"a/b"), Far2lOnly},
        {"PrefixOver64", "CommandPrefix", TextValue(std::wstring(65, L'p')), Far2lOnly},
        // config.ini's text holds no number there.
        {"SourceSuffixAWord", "SourceSuffix", TextValue(L"one"), Far2lOnly},
        {"EditorEmpty", "OpenInEditor", TextValue(L""), Far2lOnly},
    })),
    BindingCaseName<UnfitSettingCase>);

// --- the licence header ------------------------------------------------------------

struct LicenceCase {
    const char *what;
    std::string file;     // the licence file's bytes
    std::wstring name;    // the module name typed, "\\" between folders
    // What stands above the source's first rule and above the header's,
    // lines ended with "\n", folders spelled with "\\".
    std::string source, header;
    Hosts hosts = BothHosts;
};

using Licences = OptionsTable<LicenceCase>;

TEST_P(Licences, StandOnTopOfBothFiles)
{
    const LicenceCase &c = TestCase();
    WriteFileBytes("licence.txt", c.file);
    StoreText("LicenceFile", Placed(L"licence.txt"));
    StoreNumber("HeaderSuffix", 1);
    ASSERT_TRUE(MakeFolder("sub"));
    RunLetters(c.name, 4);
    ExpectNoBox();
    std::string content = Content(c.name);
    EXPECT_EQ(FileBytes(c.name + L".cpp"),
              Ended(c.source) + Ended(SourceText(content + ".hpp")));
    EXPECT_EQ(FileBytes(c.name + L".hpp"), Ended(c.header) + Ended(GuardedHeader(content + "H")));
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
    Options, Licences,
    testing::ValuesIn(Rows<LicenceCase>({
        {"LfLines", "Line one\nLine two\n", L"Foo", "Line one\nLine two\n",
         "Line one\nLine two\n"},
        {"CrLfLines", "Line one\r\nLine two\r\n", L"Foo", "Line one\nLine two\n",
         "Line one\nLine two\n"},
        {"CrLines", "One\rTwo\r", L"Foo", "One\nTwo\n", "One\nTwo\n"},
        {"MixedLines", "a\r\nb\nc\r\rd", L"Foo", "a\nb\nc\n\nd\n", "a\nb\nc\n\nd\n"},
        {"NoFinalLineEnding", "// (c) me", L"Foo", "// (c) me\n", "// (c) me\n"},
        {"ByteOrderMarkDropped", "\xEF\xBB\xBF// text\n", L"Foo", "// text\n", "// text\n"},
        {"OnlyAByteOrderMark", "\xEF\xBB\xBF", L"Foo", "", ""},
        {"Empty", "", L"Foo", "", ""},
        {"BlankLinesKept", "\n\nx\n\n", L"Foo", "\n\nx\n\n", "\n\nx\n\n"},
        {"Placeholders", "// %FILE% of %MODULE%, %YEAR% (%DATE%)\n", L"Foo",
         "// Foo.cpp of Foo, " + Year() + " (" + Date() + ")\n",
         "// Foo.hpp of Foo, " + Year() + " (" + Date() + ")\n"},
        {"PlaceholdersTwice", "%FILE%%FILE%\n", L"Foo", "Foo.cppFoo.cpp\n", "Foo.hppFoo.hpp\n"},
        {"PercentPercent", "100%% %%FILE%% %%%\n", L"Foo", "100% %FILE% %%\n",
         "100% %FILE% %%\n"},
        {"OtherPercentsStay", "50% %file% %X% %FILE %\n", L"Foo", "50% %file% %X% %FILE %\n",
         "50% %file% %X% %FILE %\n"},
        {"PercentAtTheEnd", "%", L"Foo", "%\n", "%\n"},
        // What a replacement put there is never replaced again.
        {"NameHoldingAPlaceholder", "%MODULE% %FILE%\n", L"%YEAR%", "%YEAR% %YEAR%.cpp\n",
         "%YEAR% %YEAR%.hpp\n"},
        {"NameInAFolder", "%FILE% %MODULE%\n", L"sub\\Core", "Core.cpp sub\\Core\n",
         "Core.hpp sub\\Core\n"},
        {"NonAsciiName", "%FILE% %MODULE%\n", L"Caf\u00e9", "Caf\xc3\xa9.cpp Caf\xc3\xa9\n",
         "Caf\xc3\xa9.hpp Caf\xc3\xa9\n"},
        {"Utf8TextKept", "\xc2\xa9 \xd0\x96\xd1\x83\xd0\xba \xf0\x9f\x98\x80\n", L"Foo",
         "\xc2\xa9 \xd0\x96\xd1\x83\xd0\xba \xf0\x9f\x98\x80\n",
         "\xc2\xa9 \xd0\x96\xd1\x83\xd0\xba \xf0\x9f\x98\x80\n"},
        {"Exactly64KiB", std::string(65535, 'a') + "\n", L"Foo", std::string(65535, 'a') + "\n",
         std::string(65535, 'a') + "\n"},
        {"Exactly64KiBWithAMark", "\xEF\xBB\xBF" + std::string(65532, 'b') + "\n", L"Foo",
         std::string(65532, 'b') + "\n", std::string(65532, 'b') + "\n"},
        // Each byte a line end: on Windows each grows by one, the text to
        // twice the file.
        {"Exactly64KiBOfLf", std::string(65536, '\n'), L"Foo", std::string(65536, '\n'),
         std::string(65536, '\n')},
        {"Exactly64KiBOfCr", std::string(65536, '\r'), L"Foo", std::string(65536, '\n'),
         std::string(65536, '\n')},
    })),
    BindingCaseName<LicenceCase>);

TEST_P(OptionsRun, LicenceAsARelativePathIsTakenFromThePanelsFolder)
{
    ASSERT_TRUE(MakeFolder("panel"));
    ASSERT_TRUE(MakeFolder("elsewhere"));
    WriteFileBytes("panel\\licence.txt", "panel's\n");
    WriteFileBytes("elsewhere\\licence.txt", "current folder's\n");
    ASSERT_TRUE(driver->SetPanelFolder(folder + "\\panel"));
    ASSERT_TRUE(EnterFolder("elsewhere"));
    StoreText("LicenceFile", L"licence.txt");
    Run("Foo", 4);
    ASSERT_TRUE(EnterFolder(".."));
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("panel\\Foo.cpp"), Ended("panel's\n") + Source("Foo"));
    EXPECT_EQ(ReadFileBytes("panel\\Foo.h"), Ended("panel's\n") + Header("Foo"));
    EXPECT_EQ(ListFolder(folder + "\\elsewhere"), std::vector<std::string>{"licence.txt"});
}

TEST_P(OptionsRun, LicenceWithEveryOtherOption)
{
    WriteFileBytes("licence.txt", "/* %FILE% */");
    StoreText("LicenceFile", Placed(L"licence.txt"));
    StoreNumber("SourceSuffix", 2);
    StoreNumber("HeaderSuffix", 3);
    StoreNumber("Guard", 2);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cxx"), Ended("/* Foo.cxx */\n" + SourceText("Foo.hxx")));
    EXPECT_EQ(ReadFileBytes("Foo.hxx"), Ended("/* Foo.hxx */\n" + PragmaOnceHeader()));
}

// The licence is read each run: a file rewritten in its old size with its
// old time of last change is read again, and one removed is missed.
TEST_P(OptionsRun, LicenceChangedBetweenRunsIsReadAgain)
{
    StoreText("LicenceFile", Placed(L"licence.txt"));
    WriteFileBytes("licence.txt", "AAAA\n");
    unsigned long long written = ModifiedTime("licence.txt");
    ASSERT_NE(written, 0u);
    Run("Foo", 4);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended("AAAA\n") + Source("Foo"));

    WriteFileBytes("licence.txt", "BBBB\n");
    ASSERT_TRUE(SetModifiedTime("licence.txt", written));
    ASSERT_EQ(ModifiedTime("licence.txt"), written);
    driver->ForgetRuns();
    driver->AnswerBoxes({0});  // replace
    driver->AnswerDialog("Foo", 4);
    EXPECT_TRUE(driver->Open());
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended("BBBB\n") + Source("Foo"));

    WriteFileBytes("licence.txt", "CCCCCCCC\n");
    driver->ForgetRuns();
    driver->AnswerBoxes({0});
    EXPECT_TRUE(driver->Open());
    EXPECT_EQ(ReadFileBytes("Foo.h"), Ended("CCCCCCCC\n") + Header("Foo"));

    ASSERT_EQ(remove("licence.txt"), 0);
    driver->ForgetRuns();
    driver->AnswerDialog("Bar", 4);
    EXPECT_TRUE(driver->Open());
    ExpectFailureBox(MsgLicenceMissing, driver->Spelled(Placed(L"licence.txt")));
    EXPECT_FALSE(FileExists("Bar.cpp"));
}

TEST_P(OptionsRun, LicenceMendedAfterAFaultIsRead)
{
    StoreText("LicenceFile", Placed(L"licence.txt"));
    WriteFileBytes("licence.txt", "Caf\xe9\n");
    Run("Foo", 4);
    ExpectFailureBox(MsgLicenceNotUtf8, driver->Spelled(Placed(L"licence.txt")));
    EXPECT_FALSE(FileExists("Foo.cpp"));

    WriteFileBytes("licence.txt", "Caf\xc3\xa9 \xc2\xa9\n");
    driver->ForgetRuns();
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended("Caf\xc3\xa9 \xc2\xa9\n") + Source("Foo"));
}

enum LicenceSetup { LicenceBytes, NoLicenceFile, LicenceFolder, LockedLicence, LicenceDevice };

struct LicenceFaultCase {
    const char *what;
    std::string file;  // the licence file's bytes
    LicenceSetup setup;
    int textId;
    unsigned long far3Error;  // the code the 3.x host is asked to explain; 0: none
    int far2lError;           // the errno far2l's box explains; 0: none
    Hosts hosts = BothHosts;
};

using LicenceFaults = OptionsTable<LicenceFaultCase>;

TEST_P(LicenceFaults, NameTheFileAndWhyAndWriteNothing)
{
    const LicenceFaultCase &c = TestCase();
    if (c.setup == LicenceBytes || c.setup == LockedLicence)
        WriteFileBytes("licence.txt", c.file);
    if (c.setup == LicenceFolder) {
        ASSERT_TRUE(MakeFolder("licence.txt"));
    }
    void *lock = nullptr;
#ifdef _WIN32
    if (c.setup == LockedLicence)
        lock = LockFileExclusively("licence.txt");
#endif
    // A device that never ends, for a host whose system has one by name.
    std::wstring path = c.setup == LicenceDevice ? L"/dev/zero" : Placed(L"licence.txt");
    StoreText("LicenceFile", path);
    StoreNumber("OpenInEditor", 1);
    driver->StoreKind(0);
    Run("Foo", 4);
#ifdef _WIN32
    if (lock)
        CloseHandle(lock);
#endif
    (void)lock;

    ExpectFailureBox(c.textId, driver->Spelled(path), c.far3Error, c.far2lError);
    // Nothing written, no question, no editor; the kind is stored all the same.
    EXPECT_FALSE(FileExists("Foo.cpp"));
    EXPECT_FALSE(FileExists("Foo.h"));
    EXPECT_TRUE(driver->EditorCalls().empty());
    EXPECT_EQ(driver->StoredKind(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Options, LicenceFaults,
    testing::ValuesIn(Rows<LicenceFaultCase>({
        {"Missing", "", NoLicenceFile, MsgLicenceMissing, 0, 0},
        {"AFolder", "", LicenceFolder, MsgLicenceUnreadable, Win32AccessDenied, EISDIR},
        {"Locked", "text\n", LockedLicence, MsgLicenceUnreadable, Win32SharingViolation, 0,
         Far3Only},
        {"ADevice", "", LicenceDevice, MsgLicenceUnreadable, 0, EISDIR, Far2lOnly},
        {"OneByteOver64KiB", std::string(65536, 'a') + "\n", LicenceBytes, MsgLicenceTooLarge, 0,
         0},
        {"Large", std::string(1 << 20, 'a'), LicenceBytes, MsgLicenceTooLarge, 0, 0},
        {"Latin1", "Caf\xe9\n", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"LoneContinuation", "a\x80z\n", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"Overlong", "\xc0\xaf\n", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"OverlongThreeBytes", "\xe0\x80\xaf\n", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"Surrogate", "\xed\xa0\x80\n", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"BeyondU10FFFF", "\xf4\x90\x80\x80\n", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"CutAtTheEnd", "ok \xe2\x82", LicenceBytes, MsgLicenceNotUtf8, 0, 0},
        {"Utf16", std::string("\xff\xfe/\0/\0", 6), LicenceBytes, MsgLicenceNotUtf8, 0, 0},
    })),
    BindingCaseName<LicenceFaultCase>);

// --- the editor ----------------------------------------------------------------------

TEST_P(OptionsRun, EditorOpensTheSourceOnlyAfterBothFilesAreWritten)
{
    StoreNumber("OpenInEditor", 1);
    StoreNumber("HeaderSuffix", 1);
    std::string sourceAtCall, headerAtCall;
    int cursorMovesAtCall = -1;
    driver->OnEditor([&] {
        sourceAtCall = ReadFileBytes("Foo.cpp");
        headerAtCall = ReadFileBytes("Foo.hpp");
        cursorMovesAtCall = driver->PanelCursorMoves();
    });
    Run("Foo", 4);
    ExpectNoBox();
    std::vector<EditorOpening> calls = driver->EditorCalls();
    ASSERT_EQ(calls.size(), 1u);
    const EditorOpening &call = calls[0];
    EXPECT_EQ(call.fileName, Placed(L"Foo.cpp"));
    EXPECT_EQ(sourceAtCall, Ended(SourceText("Foo.hpp")));
    EXPECT_EQ(headerAtCall, Ended(GuardedHeader("FooH")));
    // The panel's cursor is on the source first; the editor is a window of
    // its own that returns at once, after every dialog is gone.
    EXPECT_EQ(cursorMovesAtCall, 1);
    EXPECT_EQ(call.dialogsAlive, 0);
    EXPECT_EQ(call.flags, NonModalImmediateReturn);
    EXPECT_FALSE(call.titleGiven);
    EXPECT_EQ(call.x1, 0);
    EXPECT_EQ(call.y1, 0);
    EXPECT_EQ(call.x2, -1);
    EXPECT_EQ(call.y2, -1);
    // On the empty line below the include, in the files' UTF-8.
    EXPECT_EQ(call.line, 3);
    EXPECT_EQ(call.column, 1);
    EXPECT_EQ(call.codePage, Utf8CodePage);
}

TEST_P(OptionsRun, EditorCursorIsBelowTheIncludeUnderALicence)
{
    WriteFileBytes("licence.txt", "one\ntwo\nthree");
    StoreText("LicenceFile", Placed(L"licence.txt"));
    StoreNumber("OpenInEditor", 1);
    ASSERT_TRUE(MakeFolder("panel"));
    ASSERT_TRUE(driver->SetPanelFolder(folder + "\\panel"));
    Run("Foo", 3);
    ExpectNoBox();
    std::vector<EditorOpening> calls = driver->EditorCalls();
    ASSERT_EQ(calls.size(), 1u);
    // A full path, below the panel's folder, not the current one.
    EXPECT_EQ(calls[0].fileName, Placed(L"panel\\Foo.c"));
    EXPECT_EQ(calls[0].line, 6);
    EXPECT_EQ(ReadFileBytes("panel\\Foo.c"), Ended("one\ntwo\nthree\n" + SourceText("Foo.h")));
}

enum NoEditorSetup { FilesKept, HeaderFails, NameRefused, DialogCancelled, OptionOff };

struct NoEditorCase {
    const char *what;
    NoEditorSetup setup;
    const char *name;
    size_t boxes;
};

using NoEditor = OptionsTable<NoEditorCase>;

TEST_P(NoEditor, AfterARefusalAFailureOrKeptFiles)
{
    const NoEditorCase &c = TestCase();
    StoreNumber("OpenInEditor", c.setup == OptionOff ? 0 : 1);
    if (c.setup == FilesKept)
        WriteFileBytes("Foo.cpp", "mine");
    if (c.setup == HeaderFails) {
        ASSERT_TRUE(MakeFolder("Foo.h"));
    }
    driver->AnswerBoxes({1});  // keep
    driver->Start();
    if (c.setup == DialogCancelled)
        driver->CancelDialog();
    else
        driver->AnswerDialog(c.name, 4);
    EXPECT_TRUE(driver->Open());
    EXPECT_TRUE(driver->EditorCalls().empty());
    EXPECT_EQ(driver->Boxes().size(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Options, NoEditor,
                         testing::Combine(testing::ValuesIn(OptionBindings()),
                                          testing::ValuesIn(std::vector<NoEditorCase>{
                                              {"Kept", FilesKept, "Foo", 1},
                                              {"HeaderFailed", HeaderFails, "Foo", 1},
                                              {"Refused", NameRefused, "sub\\", 1},
                                              {"Cancelled", DialogCancelled, "Foo", 0},
                                              {"OptionOff", OptionOff, "Foo", 0}})),
                         BindingCaseName<NoEditorCase>);

TEST_P(OptionsRun, HostWithoutAnEditorStillGetsTheFiles)
{
    driver->LeaveNoEditor();
    StoreNumber("OpenInEditor", 1);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), Header("Foo"));
    EXPECT_TRUE(driver->EditorCalls().empty());
}

TEST_P(OptionsRun, EditorAfterReplacingExistingFiles)
{
    StoreNumber("OpenInEditor", 1);
    WriteFileBytes("Foo.cpp", "mine");
    driver->AnswerBoxes({0});  // replace
    Run("Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->EditorCalls().size(), 1u);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
}

// --- the command line ------------------------------------------------------------

struct CommandLineCase {
    const char *what;
    std::wstring handed;  // what the host hands over after "prefix:"
    std::wstring field;   // the name field's text
    // The 3.x host keeps blanks at the end of the line; far2l drops them.
    Hosts hosts = BothHosts;
};

using CommandLines = OptionsTable<CommandLineCase>;

TEST_P(CommandLines, OpenTheDialogWithTheName)
{
    const CommandLineCase &c = TestCase();
    driver->StoreKind(1);
    driver->Start();
    driver->CancelDialog();
    EXPECT_TRUE(driver->OpenCommandLine(c.handed));
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    ASSERT_EQ(dialog.items.size(), 6u);
    EXPECT_EQ(dialog.items[1].letters, c.field);
    // The kind preselected and the field's history as from the menu.
    EXPECT_EQ(dialog.items[3].selected, 0);
    EXPECT_EQ(dialog.items[4].selected, 1);
    EXPECT_TRUE(dialog.items[1].focus);
    // far2l's dialog leaves the history to the plugin, which adds the name
    // once the close is allowed.
    EXPECT_EQ(dialog.items[1].flags & 0xFFFFFFFFu,
              HistoryFlag | UseLastHistoryFlag |
                  (binding() == Binding::Far2l ? ManualAddHistoryFlag : 0));
    EXPECT_EQ(dialog.items[1].history, "quimbral_LastModuleName");
    EXPECT_TRUE(ListFolder(folder).empty());
    ExpectNoBox();
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLines,
    testing::ValuesIn(Rows<CommandLineCase>({
        {"Name", L"Foo", L"Foo"},
        {"Nothing", L"", L""},
        {"OnlyBlanks", L"   ", L"", Far3Only},
        {"LeadingBlanks", L"   Foo", L"Foo"},
        {"LeadingTab", L"\tFoo", L"Foo"},
        {"TrailingBlanksAsTyped", L"Foo  ", L"Foo  ", Far3Only},
        {"BlanksInside", L" My Foo", L"My Foo"},
        {"Quoted", L"\"My Foo\"", L"My Foo"},
        {"QuotedWithBlanksAround", L"  \"My Foo\"  ", L"My Foo", Far3Only},
        {"QuotedAfterBlanks", L"  \"My Foo\"", L"My Foo"},
        {"QuotedFolder", L"\"sub dir\\Foo\"", L"sub dir\\Foo"},
        {"EmptyQuotes", L"\"\"", L""},
        {"UnclosedQuoteAsTyped", L"\"Foo", L"\"Foo"},
        {"TextAfterTheQuotesAsTyped", L"\"a\" b", L"\"a\" b"},
        {"Unicode", L"\u65e5\u672c", L"\u65e5\u672c"},
        {"BeyondTheFirstPlane", L"a\U0001F600", L"a\U0001F600"},
        {"CutAtTheFieldsLimit", std::wstring(600, L'n'), std::wstring(511, L'n')},
    })),
    BindingCaseName<CommandLineCase>);

TEST_P(OptionsRun, CommandLineNameGoesTodaysRoad)
{
    StoreNumber("HeaderSuffix", 1);
    driver->Start();
    // The user takes the name as it stands and presses Enter.
    driver->AcceptDialog(0);
    EXPECT_TRUE(driver->OpenCommandLine(L" Bar"));
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Bar.c"), Ended(SourceText("Bar.h")));
    EXPECT_EQ(ReadFileBytes("Bar.h"), Ended(GuardedHeader("BarH")));
    EXPECT_EQ(driver->StoredKind(), 0);
}

// --- the options dialog ------------------------------------------------------------

TEST_P(OptionsRun, DialogShowsTheOptionsInForce)
{
    StoreNumber("SourceSuffix", 3);
    StoreNumber("HeaderSuffix", 2);
    StoreNumber("Guard", 1);
    StoreText("LicenceFile", Placed(L"licence.txt"));
    StoreNumber("OpenInEditor", 1);
    StoreText("CommandPrefix", L"mk");
    const StoredValues stored = driver->StoredOptions();
    driver->Start();
    EXPECT_EQ(ConfigureNow(), 0);  // Esc

    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    EXPECT_TRUE(dialog.fromThisPlugin);
    EXPECT_EQ(dialog.helpTopic, "Config");
    EXPECT_EQ(dialog.x1, -1);
    EXPECT_EQ(dialog.y1, -1);
    ASSERT_EQ(dialog.items.size(), 16u);
    const std::vector<std::vector<std::wstring>> lists = {
        {L"cpp", L"cc", L"cxx", L"c++"}, {L"h", L"hpp", L"hh", L"hxx"},
        {L"NameH", L"NAME_H", L"#pragma once"}};
    const int combos[] = {SourceSuffixItem, HeaderSuffixItem, GuardItem};
    const int chosen[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("combo " + std::to_string(combos[i]));
        const ShownItem &item = dialog.items[combos[i]];
        EXPECT_EQ(item.type, ComboBoxType);
        EXPECT_TRUE(item.flags & DropDownListFlag);
        EXPECT_EQ(item.list, lists[i]);
        EXPECT_EQ(item.listSelected, chosen[i]);
        EXPECT_EQ(item.focus, combos[i] == SourceSuffixItem);
    }
    const ShownItem &licence = dialog.items[LicenceItem];
    EXPECT_EQ(licence.type, EditType);
    EXPECT_EQ(licence.letters, Placed(L"licence.txt"));
    EXPECT_TRUE(licence.flags & HistoryFlag);
    EXPECT_EQ(licence.history, "quimbral_LicenceFile");
    EXPECT_EQ(licence.maxLength, static_cast<long long>(SystemPathLimit()) - 1);
    EXPECT_EQ(dialog.items[EditorItem].type, CheckBoxType);
    EXPECT_EQ(dialog.items[EditorItem].selected, 1);
    const ShownItem &prefix = dialog.items[PrefixItem];
    EXPECT_EQ(prefix.type, EditType);
    EXPECT_EQ(prefix.letters, L"mk");
    EXPECT_EQ(prefix.history, "");
    // Room for a prefix longer than far2l takes, so that it can be refused.
    EXPECT_EQ(prefix.maxLength, 79);
    EXPECT_EQ(dialog.items[OkItem].type, ButtonType);
    EXPECT_TRUE(dialog.items[OkItem].defaultButton);
    EXPECT_EQ(dialog.items[CancelItem].type, ButtonType);
    EXPECT_FALSE(dialog.items[CancelItem].defaultButton);
    EXPECT_EQ(dialog.items[FrameItem].text, driver->Text(MsgOptionsTitle));
    EXPECT_EQ(dialog.items[EditorItem].text, driver->Text(MsgOpenInEditor));
    EXPECT_EQ(dialog.items[OkItem].text, driver->Text(MsgOkButton));
    EXPECT_EQ(dialog.items[CancelItem].text, driver->Text(MsgCancelButton));
    // Every item inside the dialog the host is asked for.
    for (const ShownItem &item : dialog.items) {
        EXPECT_LT(item.x2 + 1, dialog.x2);
        EXPECT_LT(item.y2, dialog.y2);
    }
    // Nothing written back.
    EXPECT_EQ(driver->StoredOptions(), stored);
    ExpectNoBox();
}

TEST_P(OptionsRun, DialogOfNothingFitStoredShowsTheDefaults)
{
    StoreNumber("Guard", 9);
    StoreText("CommandPrefix", L"x y");
    driver->Start();
    EXPECT_EQ(ConfigureNow(), 0);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    ExpectDialogShows(driver->Dialogs()[0], {0, 0, 0, L"", false, L"module", 0});
}

TEST_P(OptionsRun, OkStoresEveryOptionAndTheNextRunUsesThem)
{
    driver->StoreKind(1);
    WriteFileBytes("licence.txt", "// %FILE%\n");
    driver->Start();
    driver->AnswerOptions({{1, 1, 2, Placed(L"licence.txt"), true, L"mk", OkItem}});
    EXPECT_EQ(ConfigureNow(), 1);
    ExpectNoBox();
    // Every option beside the kind, which stays.
    EXPECT_EQ(driver->StoredOptions(),
              (StoredValues{{"ModuleType", NumberValue(1)},
                            {"SourceSuffix", NumberValue(1)},
                            {"HeaderSuffix", NumberValue(1)},
                            {"Guard", NumberValue(2)},
                            {"LicenceFile", TextValue(Placed(L"licence.txt"))},
                            {"OpenInEditor", NumberValue(1)},
                            {"CommandPrefix", TextValue(L"mk")},
                            {"Template", TextValue(L"")}}));
    // The host asks for the plugin's information again after a change.
    EXPECT_EQ(Published(), L"mk");

    driver->ForgetRuns();
    driver->AnswerDialog("Foo", 0);
    EXPECT_TRUE(driver->Open());
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cc"), Ended("// Foo.cc\n" + SourceText("Foo.hpp")));
    EXPECT_EQ(ReadFileBytes("Foo.hpp"), Ended("// Foo.hpp\n" + PragmaOnceHeader()));
    EXPECT_EQ(driver->EditorCalls().size(), 1u);
}

TEST_P(OptionsRun, NextConfigurationShowsWhatOkStored)
{
    WriteFileBytes("lic.txt", "// %FILE%\n");
    driver->Start();
    driver->AnswerOptions({{2, 3, 1, L"lic.txt", true, L"new-module", OkItem}});
    EXPECT_EQ(ConfigureNow(), 1);
    driver->ForgetRuns();
    driver->Start();
    EXPECT_EQ(ConfigureNow(), 0);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    ExpectDialogShows(driver->Dialogs()[0], {2, 3, 1, L"lic.txt", true, L"new-module", 0});
}

TEST_P(OptionsRun, EmptyPrefixMeansNone)
{
    driver->Start();
    driver->AnswerOptions({{0, 0, 0, L"", false, L"", OkItem}});
    EXPECT_EQ(ConfigureNow(), 1);
    ExpectNoBox();
    EXPECT_EQ(driver->StoredOptions()["CommandPrefix"], TextValue(L""));
    EXPECT_EQ(Published(), L"(none)");
    // Not the default again at the next start.
    driver->Start();
    EXPECT_EQ(Published(), L"(none)");
}

struct CancelCase {
    const char *what;
    int closedBy;  // DialogRun's result
};

using OptionsCancelled = OptionsTable<CancelCase>;

TEST_P(OptionsCancelled, ChangeNothing)
{
    StoreNumber("Guard", 1);
    driver->Start();
    driver->AnswerOptions({{1, 1, 2, L"x.txt", true, L"zz", TestCase().closedBy}});
    EXPECT_EQ(ConfigureNow(), 0);
    EXPECT_EQ(driver->StoredOptions(), (StoredValues{{"Guard", NumberValue(1)}}));
    EXPECT_EQ(driver->Dialogs().size(), 1u);
    ExpectNoBox();
    EXPECT_EQ(Published(), L"module");
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsCancelled,
                         testing::Combine(testing::ValuesIn(OptionBindings()),
                                          testing::ValuesIn(std::vector<CancelCase>{
                                              {"Esc", -1},
                                              {"CtrlBreak", -2},
                                              {"CancelButton", CancelItem}})),
                         BindingCaseName<CancelCase>);

TEST_P(OptionsRun, ShiftF9OnTheMenuItemOpensTheSameDialog)
{
    driver->Start();
    driver->AnswerOptions({{2, 0, 0, L"", false, L"module", OkItem}});
    EXPECT_EQ(ConfigureNow(ConfigureFrom::PluginsMenu), 1);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].helpTopic, "Config");
    EXPECT_EQ(driver->StoredOptions()["SourceSuffix"], NumberValue(2));
}

struct PrefixCase {
    const char *what;
    std::wstring prefix;
    // Why each host refuses it; -1: it takes it.
    int far3TextId, far2lTextId;
};

using Prefixes = OptionsTable<PrefixCase>;

TEST_P(Prefixes, TheHostCannotTakeAreRefusedAndTheDialogOpensAgain)
{
    const PrefixCase &c = TestCase();
    int textId = binding() == Binding::Far3 ? c.far3TextId : c.far2lTextId;
    WriteFileBytes("lic.txt", "// %FILE%\n");  // a licence that can serve
    driver->Start();
    // Esc after the box.
    driver->AnswerOptions({{3, 1, 1, L"lic.txt", true, c.prefix, OkItem}});
    long long changed = ConfigureNow();
    if (textId < 0) {
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(driver->Dialogs().size(), 1u);
        ExpectNoBox();
        EXPECT_EQ(driver->StoredOptions()["CommandPrefix"], TextValue(c.prefix));
        EXPECT_EQ(Published(), c.prefix.empty() ? L"(none)" : c.prefix);
        return;
    }
    EXPECT_EQ(changed, 0);
    ExpectFailureBox(textId, driver->Spelled(c.prefix));
    // Opened again with everything as typed; nothing stored.
    ASSERT_EQ(driver->Dialogs().size(), 2u);
    ExpectDialogShows(driver->Dialogs()[1], {3, 1, 1, L"lic.txt", true, c.prefix, 0});
    EXPECT_TRUE(driver->StoredOptions().empty());
    EXPECT_EQ(Published(), L"module");
}

INSTANTIATE_TEST_SUITE_P(
    Options, Prefixes,
    testing::Combine(
        testing::ValuesIn(OptionBindings()),
        testing::ValuesIn(std::vector<PrefixCase>{
            // far2l reads colons as between several prefixes.
            {"Colon", L"mod:ule", MsgPrefixHasColon, -1},
            {"TrailingColon", L"module:", MsgPrefixHasColon, -1},
            {"Blank", L"my mod", MsgPrefixHasBlank, MsgPrefixHasBlank},
            {"LeadingBlank", L" module", MsgPrefixHasBlank, MsgPrefixHasBlank},
            {"TrailingBlank", L"module ", MsgPrefixHasBlank, MsgPrefixHasBlank},
            {"Tab", L"a\tb", MsgPrefixHasBlank, MsgPrefixHasBlank},
            // To far2l a backslash is a letter, a slash ends the prefix.
            {"Backslash", L"a\\b", MsgPrefixHasSlash, -1},
            {"Slash", L"a/b", MsgPrefixHasSlash, MsgPrefixHasOnlySlash},
            // The 3.x host reads a single Latin letter as a drive.
            {"LowerDrive", L"m", MsgPrefixIsDrive, -1},
            {"UpperDrive", L"Z", MsgPrefixIsDrive, -1},
            // far2l's command line sends a quote to the shell.
            {"DoubleQuote", L"a\"b", -1, MsgPrefixHasQuote},
            {"SingleQuote", L"it's", -1, MsgPrefixHasQuote},
            // far2l takes up to 64 characters before the colon.
            {"SixtyFourLetters", std::wstring(64, L'p'), -1, -1},
            {"SixtyFiveLetters", std::wstring(65, L'p'), -1, MsgPrefixTooLong},
            {"TwoLetters", L"mk", -1, -1},
            {"OneDigit", L"7", -1, -1},
            {"OneCyrillicLetter", L"\u0436", -1, -1},
            {"Dashes", L"new-module", -1, -1},
            {"Empty", L"", -1, -1}})),
    BindingCaseName<PrefixCase>);

TEST_P(OptionsRun, RefusedPrefixThenAFitOneIsStored)
{
    driver->Start();
    driver->AnswerOptions({{0, 1, 0, L"", false, L"c m", OkItem},
                           {0, 1, 0, L"", false, L"cm", OkItem}});
    EXPECT_EQ(ConfigureNow(), 1);
    EXPECT_EQ(driver->Dialogs().size(), 2u);
    EXPECT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->StoredOptions()["CommandPrefix"], TextValue(L"cm"));
    EXPECT_EQ(driver->StoredOptions()["HeaderSuffix"], NumberValue(1));
    EXPECT_EQ(Published(), L"cm");
}

// A licence file the command could not read is refused at OK, as the command
// would refuse every module with it: the box names it, the dialog opens
// again as typed, and what is stored is the one that can serve.
TEST_P(OptionsRun, LicenceThatIsNotThereIsRefusedAtOk)
{
    WriteFileBytes("lic.txt", "// %FILE%\n");
    driver->Start();
    driver->AnswerOptions({{0, 1, 0, L"later.txt", false, L"module", OkItem},
                           {0, 1, 0, L"lic.txt", false, L"module", OkItem}});
    EXPECT_EQ(ConfigureNow(), 1);
    ExpectFailureBox(MsgLicenceMissing, "later.txt");
    ASSERT_EQ(driver->Dialogs().size(), 2u);
    EXPECT_EQ(driver->Dialogs()[1].items[LicenceItem].letters, L"later.txt");
    EXPECT_EQ(driver->StoredOptions()["LicenceFile"], TextValue(L"lic.txt"));
}

// --- boxes that say what failed ------------------------------------------------------

TEST_P(OptionsRun, HeaderFailureNamesTheHeaderAndTheSystemsReason)
{
    StoreNumber("HeaderSuffix", 1);
    ASSERT_TRUE(MakeFolder("Foo.hpp"));
    Run("Foo", 4);
    ExpectFailureBox(MsgCreateFailed, "Foo.hpp", Win32FileExists, EEXIST);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended(SourceText("Foo.hpp")));
}

// The folder is made on request, and the files in it named as the options
// say, as the dialog's line showed them.
TEST_P(OptionsRun, MissingFolderMadeOnRequestHoldsTheOptionsFiles)
{
    StoreNumber("SourceSuffix", 2);
    driver->AnswerBoxes({1});
    Run("nowhere\\Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].buttons.size(), 2u);
    EXPECT_EQ(ListFolder(folder + "\\nowhere"), (std::vector<std::string>{"Foo.cxx", "Foo.h"}));
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    // The line named the files until the folder was missing, as typed.
    const auto lines = driver->Dialogs()[0].textsSet;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back().second, OemLetters(driver->Text(MsgFolderMissing) + " nowhere"));
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsRun, testing::ValuesIn(OptionBindings()),
                         BindingTestName);

#ifdef _WIN32
// --- what only the 3.x interface has -----------------------------------------------

using namespace far3;

class Options3 : public Far3Test {};

TEST_F(Options3, ComboListsAreSizedAndTheFieldShowsTheChoice)
{
    far3().Settings()[L"HeaderSuffix"] = StoredSetting3{FST_QWORD, 3, L""};
    driver->Start();
    intptr_t changed = -1;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    ASSERT_EQ(host().dialogs.size(), 1u);
    const RecordedDialog3 &dialog = host().dialogs[0];
    ASSERT_EQ(dialog.items.size(), 16u);
    for (int combo : {SourceSuffixItem, HeaderSuffixItem, GuardItem}) {
        SCOPED_TRACE("combo " + std::to_string(combo));
        EXPECT_TRUE(dialog.listSized[combo]);
        EXPECT_EQ(dialog.data[combo], dialog.listTexts[combo][dialog.listSelected[combo]]);
        EXPECT_TRUE(dialog.items[combo].Flags & DIF_LISTNOAMPERSAND);
    }
    EXPECT_EQ(dialog.data[HeaderSuffixItem], L"hxx");
    EXPECT_TRUE(dialog.items[SourceSuffixItem].Flags & DIF_FOCUS);
    EXPECT_TRUE(dialog.items[OkItem].Flags & DIF_DEFAULTBUTTON);
    EXPECT_EQ(GuidText(dialog.pluginId), GuidText(far3().globalInfo().Guid));
}

// A panel the plugin showed itself would pass an all-zero GUID.
TEST_F(Options3, ConfigureWithAnyGuidOpensTheOptions)
{
    driver->Start();
    static const GUID zero = {};
    driver->AnswerOptions({{1, 0, 0, L"", false, L"module", OkItem}});
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(&zero, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(far3().Settings()[L"SourceSuffix"].number, 1u);
}

TEST_F(Options3, OkStoresNumbersAsQwordsAndTextsAsStrings)
{
    WriteFileBytes("lic.txt", "// %FILE%\n");
    const std::wstring licence = OemLetters(folder) + L"\\lic.txt";
    driver->Start();
    driver->AnswerOptions({{1, 2, 1, licence, true, L"mk", OkItem}});
    intptr_t changed = 0;
    EXPECT_TRUE(far3().Configure(nullptr, &changed));
    std::map<std::wstring, StoredSetting3> &settings = far3().Settings();
    for (const wchar_t *name : {L"SourceSuffix", L"HeaderSuffix", L"Guard", L"OpenInEditor"})
        EXPECT_EQ(settings[name].type, FST_QWORD) << OemBytes(name);
    for (const wchar_t *name : {L"LicenceFile", L"CommandPrefix"})
        EXPECT_EQ(settings[name].type, FST_STRING) << OemBytes(name);
    EXPECT_EQ(settings[L"LicenceFile"].text, licence);
}

TEST_F(Options3, FullDiskNamesTheFileAndASystemReason)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.h"));
    Run("Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes()[0]));
    EXPECT_EQ(driver->Boxes()[0].lines, Far3FailureLines(*driver, MsgCreateFailed, "Foo.h"));
    EXPECT_NE(driver->Boxes()[0].systemError, 0u);
}

struct RefusalCase {
    const char *what;
    std::wstring name;
    int textId;
    bool namesTheSource;  // the box names the source file as typed, else the name
    // The text line when the host's text is "<%s>": what it is filled with.
    const char *filled;
    bool atClose;  // refused as the dialog closes, else by the writer
};

class OwnRefusals3 : public Far3Test, public testing::WithParamInterface<RefusalCase> {};

// Each refusal in its own words, the letters refused or the characters over
// the limit filled in.
TEST_P(OwnRefusals3, SayWhichInTheirOwnWords)
{
    const RefusalCase &c = GetParam();
    driver->SetText(c.textId, "<%s>");
    driver->Start();
    far3().AnswerDialogLetters(c.name, 4);
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox box = driver->Boxes()[0];
    std::vector<std::string> lines = Far3FailureLines(
        *driver, c.textId, OemBytes(c.namesTheSource ? c.name + L".cpp" : c.name));
    lines[1] = c.filled;
    EXPECT_EQ(box.lines, lines);
    EXPECT_FALSE(box.systemText);
    EXPECT_EQ(box.overDialog, c.atClose);
    EXPECT_TRUE(ListFolder(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, OwnRefusals3,
    testing::Values(
        RefusalCase{"Device", L"NUL", MsgNameIsDevice, false, "<%s>", true},
        RefusalCase{"DeviceInAFolder", L"sub\\com1", MsgNameIsDevice, false, "<%s>", true},
        RefusalCase{"Stream", L"Foo:Bar", MsgRefusedLetters, false, "<:>", true},
        RefusalCase{"Wildcards", L"F*o?*", MsgRefusedLetters, false, "<* ?>", true},
        RefusalCase{"Redirection", L"a<b>c|d\"e", MsgRefusedLetters, false, "<< > | \">", true},
        RefusalCase{"ControlCharacter", L"a\tb", MsgRefusedLetters, false, "<\t>", true},
        RefusalCase{"LoneSurrogate", L"a\xD800z", MsgNameNotUnicode, false, "<%s>", true},
        // 300 letters and ".cpp" against the 259 that single-byte calls take.
        RefusalCase{"OverThePathLimit", std::wstring(300, L'w'), MsgNameTooLong, false, "<45>",
                    true},
        // Wine keeps 255 bytes of UTF-8: 90 three-byte letters are cut.
        RefusalCase{"CutByTheFileSystem", std::wstring(90, L'\u65e5'), MsgNameNotKept, true,
                    "<%s>", false}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.what); });
#endif

#ifdef QUIMBRAL_TESTS_FAR2L
// --- what only far2l has: config.ini, its command line, LF ---------------------------

using namespace far2l;

class Options2l : public OneBindingTest<Binding::Far2l> {
protected:
    Far2lDriver &far2l() { return static_cast<Far2lDriver &>(*driver); }
    FakeHost2l &host() { return far2l().host(); }
};

// far2l reads a combo box's list through the item's union when the dialog
// runs, and shows the item marked selected when PtrData is null.
TEST_F(Options2l, ComboListsGoThroughTheUnionWithNoText)
{
    driver->StoreOption("Guard", NumberValue(2));
    driver->Start();
    long long changed = -1;
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    ASSERT_EQ(host().dialogs.size(), 1u);
    const RecordedDialog2l &dialog = host().dialogs[0];
    ASSERT_EQ(dialog.count, 16u);
    for (int combo : {SourceSuffixItem, HeaderSuffixItem, GuardItem}) {
        SCOPED_TRACE("combo " + std::to_string(combo));
        EXPECT_NE(dialog.items[combo].ListItems, nullptr);
        EXPECT_FALSE(dialog.dataGiven[combo]);
        EXPECT_TRUE(dialog.items[combo].Flags & DIF_LISTNOAMPERSAND);
    }
    EXPECT_EQ(dialog.listSelected[GuardItem], 2);
    EXPECT_EQ(dialog.items[SourceSuffixItem].Focus, 1);
    EXPECT_EQ(dialog.items[OkItem].DefaultButton, 1);
    EXPECT_EQ(dialog.items[CancelItem].DefaultButton, 0);
    EXPECT_EQ(dialog.items[LicenceItem].MaxLen, SystemPathLimit() - 1);
    EXPECT_EQ(dialog.flags, 0u);
    EXPECT_FALSE(dialog.dialogProcGiven);
}

// config.ini as the plugin writes it after OK: the kind, then every option,
// the texts in UTF-8.
TEST_F(Options2l, OkWritesConfigIniWhole)
{
    driver->StoreKind(0);
    // A licence of Cyrillic letters, which config.ini holds in UTF-8.
    const std::string licenceBytes = folder + "/\xd0\x9b\xd0\xb8\xd1\x86.txt";
    FILE *made = fopen(licenceBytes.c_str(), "wb");  // its UTF-8 name as it is
    ASSERT_NE(made, nullptr);
    fputs("// %FILE%\n", made);
    fclose(made);
    driver->Start();
    std::wstring licence = Utf8Letters(licenceBytes);
    driver->AnswerOptions({{1, 1, 2, licence, true, L"\u0436\u043a", OkItem}});
    long long changed = 0;
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ReadFileBytes(far2l().SettingsFile()),
              "[Settings]\nModuleType=0\nSourceSuffix=1\nHeaderSuffix=1\nGuard=2\n"
              "LicenceFile=" + licenceBytes + "\nOpenInEditor=1\n"
              "CommandPrefix=\xd0\xb6\xd0\xba\nTemplate=\n");
    std::string configFolder = far2l().profile() + "/.config/plugins/quimbral";
    EXPECT_EQ(ListFolder(configFolder), std::vector<std::string>{"config.ini"});
}

struct ConfigIniCase {
    const char *what;
    std::string text;          // config.ini's bytes, a NUL among them too
    const char *sourceFile;    // what Foo as C++ is written as
    std::wstring prefix;       // published; "(none)" for none
};

using ConfigIniTexts = BindingCaseTest<ConfigIniCase>;

// The options as config.ini spells them: blanks and CR around a value and
// its key, other sections; what is not a number or not UTF-8 is the default.
TEST_P(ConfigIniTexts, AreReadAsFar2lsBundledPluginsWriteThem)
{
    const ConfigIniCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    driver->StoreKind(1);
    WriteFileBytes(far2l.SettingsFile(), c.text);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{c.sourceFile, "Foo.h"}));
    EXPECT_EQ(ReadFileBytes(c.sourceFile), ExpectedSource("Foo", "\n"));
    std::wstring prefix;
    EXPECT_EQ(driver->PublishedPrefix(&prefix) ? prefix : L"(none)", c.prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ConfigIniTexts,
    testing::Combine(
        testing::Values(Binding::Far2l),
        testing::ValuesIn(std::vector<ConfigIniCase>{
            {"CrLfAndBlanks", "[Settings]\r\n  SourceSuffix = 1 \r\nModuleType=1\r\n", "Foo.cc",
             L"module"},
            {"OtherSectionsLeftAlone",
             "[Other]\nSourceSuffix=2\nCommandPrefix=x\n[Settings]\nSourceSuffix=3\n", "Foo.c++",
             L"module"},
            {"OutsideTheSection", "SourceSuffix=1\n[Settings]\nModuleType=1\n", "Foo.cpp",
             L"module"},
            {"SuffixNotANumber", "[Settings]\nSourceSuffix=1x\n", "Foo.cpp", L"module"},
            {"SuffixNegative", "[Settings]\nSourceSuffix=-1\n", "Foo.cpp", L"module"},
            {"LicenceNotUtf8", "[Settings]\nLicenceFile=/tmp/\xff.txt\n", "Foo.cpp", L"module"},
            {"PrefixNotUtf8", "[Settings]\nCommandPrefix=m\xc3\n", "Foo.cpp", L"module"},
            {"PrefixBlanksAround", "[Settings]\nCommandPrefix=  mk \n", "Foo.cpp", L"mk"},
            {"PrefixEmpty", "[Settings]\nCommandPrefix=\n", "Foo.cpp", L"(none)"},
            {"PrefixMissing", "[Settings]\nModuleType=1\n", "Foo.cpp", L"module"},
            // A NUL ends neither the file nor a line: a text with one is
            // not the one the user set (the default), and the values after
            // it are read.
            {"LicenceWithNul", std::string("[Settings]\nLicenceFile=/tmp\0/x\n", 31), "Foo.cpp",
             L"module"},
            {"ValuesAfterANul", std::string("[Settings]\nX=\0\nSourceSuffix=1\n", 30), "Foo.cc",
             L"module"}})),
    BindingCaseName<ConfigIniCase>);

struct KeptPathCase {
    const char *what;
    const char *path;  // the licence file's name, relative, in UTF-8
    const char *line;  // config.ini's line for it
};

using KeptLicencePaths = BindingCaseTest<KeptPathCase>;

// A licence path is the user's as typed, blanks at its ends too: far2l's
// file names may start and end with one, and with a quote. config.ini keeps
// such a path in quotes; read back, it names the same file.
TEST_P(KeptLicencePaths, NameTheSameFileInTheNextRun)
{
    const KeptPathCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    WriteFileBytes(c.path, "// mine\n");
    WriteFileBytes("licence.txt", "// another\n");
    driver->Start();
    driver->AnswerOptions({{0, 0, 0, Utf8Letters(c.path), false, L"module", OkItem}});
    long long changed = 0;
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_NE(ReadFileBytes(far2l.SettingsFile()).find(std::string("\n") + c.line + "\n"),
              std::string::npos)
        << ReadFileBytes(far2l.SettingsFile());

    driver->ForgetRuns();
    driver->Start();
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[LicenceItem].letters, Utf8Letters(c.path));
    driver->ForgetRuns();
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "// mine\n" + ExpectedSource("Foo", "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, KeptLicencePaths,
    testing::Combine(testing::Values(Binding::Far2l),
                     testing::ValuesIn(std::vector<KeptPathCase>{
                         {"BlanksAround", " licence.txt ", "LicenceFile=\" licence.txt \""},
                         {"LeadingTab", "\tlicence.txt", "LicenceFile=\"\tlicence.txt\""},
                         {"TrailingBlank", "licence.txt ", "LicenceFile=\"licence.txt \""},
                         {"InQuotes", "\"licence.txt\"", "LicenceFile=\"\"licence.txt\"\""},
                         {"LeadingQuote", "\"licence.txt", "LicenceFile=\"\"licence.txt\""},
                         {"QuoteInside", "lic\"ence.txt", "LicenceFile=lic\"ence.txt"},
                         {"TrailingQuote", "licence.txt\"", "LicenceFile=licence.txt\""}})),
    BindingCaseName<KeptPathCase>);

// The licence's lines end in LF as the files' do, whatever the licence file
// ends them with.
TEST_F(Options2l, LicenceOfCrLfLinesGivesLfFiles)
{
    WriteFileBytes("licence.txt", "// one\r\n// two\r\n");
    driver->StoreOption("LicenceFile", TextValue(Utf8Letters(folder + "/licence.txt")));
    Run("Foo", 4);
    ExpectNoBox();
    std::string source = ReadFileBytes("Foo.cpp"), header = ReadFileBytes("Foo.h");
    EXPECT_EQ(source.size(), 174u + 14u);
    EXPECT_EQ(header.size(), 267u + 14u);
    EXPECT_EQ(source.find('\r'), std::string::npos);
    EXPECT_EQ(header.find('\r'), std::string::npos);
}

// A null text, which far2l does not hand over, is taken as none: the
// dialog opens as from the menu.
TEST_F(Options2l, CommandLineWithoutATextOpensTheDialogAsTheMenuDoes)
{
    driver->Start();
    HANDLE result = far2l().plugin().OpenPluginW(OPEN_COMMANDLINE, 0);
    EXPECT_EQ(result, InvalidHandle());
    ASSERT_EQ(host().dialogs.size(), 1u);
    EXPECT_EQ(host().dialogs[0].count, 6u);
    EXPECT_EQ(host().dialogs[0].data[1], L"");
    EXPECT_TRUE(host().misuses.empty());
}
#endif
