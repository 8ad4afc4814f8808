// Bad input and faults, through each build's DLL: for each case what is on
// disk and in the settings afterwards, and which boxes the user saw.
#include <windows.h>

#include <string.h>

#include <algorithm>
#include <functional>
#include <map>

#include "driver_far3.h"
#include "driver_test.h"
#include "letters.h"
#include "registry.h"
#include "scratch.h"
#include "skeleton.h"

using Reliability = BindingTest;

// --- names -----------------------------------------------------------------

struct NameCase {
    const char *what;
    std::string name;
    bool written;  // else: the warning box and nothing on disk
    std::vector<std::string> files;  // expected folder content when written
};

using Names = BindingCaseTest<NameCase>;

TEST_P(Names, AreWrittenExactlyOrRefusedCleanly)
{
    const NameCase &c = TestCase();
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    Run(c.name, 4);
    // The native dialogs refuse at their close all that the disk need not
    // tell, and the user leaves them with Esc: no kind is stored then.
    bool refusedAtClose = KeepsDialogOpen() && !c.written && strcmp(c.what, "CutByTheFileSystem");
    EXPECT_EQ(driver->StoredKind(), refusedAtClose ? -1 : 1);
    if (KeepsDialogOpen()) {
        ASSERT_EQ(driver->Dialogs().size(), 1u);
        EXPECT_EQ(driver->Dialogs()[0].closes.size(), refusedAtClose ? 2u : 1u);
    }
    std::vector<std::string> files = ListFolder(folder);
    std::vector<std::string> subFiles = ListFolder(folder + "\\sub");
    for (const std::string &file : subFiles)
        files.push_back("sub\\" + file);
    files.erase(std::find(files.begin(), files.end(), "sub"));
    std::sort(files.begin(), files.end());
    if (!c.written) {
        // A missing folder is the native builds' question, left with Esc.
        if (KeepsDialogOpen() && !strcmp(c.what, "MissingFolder"))
            EXPECT_EQ(Boxes().questions, 1);
        else
            ExpectOneWarning();
        EXPECT_TRUE(files.empty()) << files.size() << " files, first " << files[0];
        return;
    }
    ExpectNoBox();
    std::vector<std::string> expected = c.files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ReadFileBytes(c.name + ".cpp"), Source(c.name));
    EXPECT_EQ(ReadFileBytes(c.name + ".h"), Header(c.name));
}

static std::vector<NameCase> NameCases()
{
    std::vector<NameCase> cases = {
        // No module named: not the bare ".cpp" and ".h".
        {"Empty", "", false, {}},
        {"OnlySpaces", "   ", false, {}},
        {"OnlyAFolder", "sub\\", false, {}},
        {"TrailingDots", "Foo..", true, {"Foo...cpp", "Foo...h"}},
        {"TrailingSpaces", "Foo  ", true, {"Foo  .cpp", "Foo  .h"}},
        {"Directives", "%s%n%x%%", true, {"%s%n%x%%.cpp", "%s%n%x%%.h"}},
        {"ExistingFolder", "sub\\Foo", true, {"sub\\Foo.cpp", "sub\\Foo.h"}},
        {"MissingFolder", "nowhere\\Foo", false, {}},
        {"DotDot", "sub\\..\\Foo", true, {"Foo.cpp", "Foo.h"}},
        {"Cyrillic", "\x8c\xae\xa4\xe3\xab\xec", true,
         {"\x8c\xae\xa4\xe3\xab\xec.cpp", "\x8c\xae\xa4\xe3\xab\xec.h"}},
        {"LongestName", std::string(511, 'n'), false, {}},
        {"LongComponent", std::string(252, 'n'), false, {}},
        // A full path over the 260 characters that single-byte calls take:
        // Wine would open it, Windows refuses it, and so does the plugin.
        {"PathOverTheLimit", "sub\\" + std::string(130, 'p') + "\\..\\" + std::string(130, 'q'),
         false, {}},
        {"DotDotThroughMissingFolder", "sub\\missing\\..\\Foo", true, {"sub\\Foo.cpp", "sub\\Foo.h"}},
        // 90 box lines (0xC4 in both OEM code pages) are 270 bytes on the Unix
        // file system under Wine, which cuts such a name instead of refusing
        // it: both files would land in one file named by the first 85.
        {"CutByTheFileSystem", std::string(90, '\xC4'), false, {}},
        // A colon past a drive letter would name a hidden stream of "Foo".
        {"Stream", "Foo:Bar", false, {}},
        {"DriveRelative", "Z:Foo", true, {"Foo.cpp", "Foo.h"}},
        {"NotADevice", "CONSOLE", true, {"CONSOLE.cpp", "CONSOLE.h"}},
        {"NotADeviceEither", "COM0", true, {"COM0.cpp", "COM0.h"}},
    };
    for (const char *bad : {"<", ">", "\"", "|", "?", "*"})
        cases.push_back({"Refused", std::string("Foo") + bad + "Bar", false, {}});
    // Names the system takes for devices, whose writes would all succeed.
    for (const char *device : {"NUL", "con", "Aux", "prn", "COM1", "lpt9", "nul.x", "NUL  ",
                               "sub\\nul", "CONOUT$"})
        cases.push_back({"Device", device, false, {}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, Names, BindingsWith(NameCases()), BindingIndexedCaseName<NameCase>);

TEST_P(Reliability, AbsolutePathIsUsedAsIs)
{
    ASSERT_TRUE(CreateDirectoryA("abs", nullptr));
    std::string name = folder + "\\abs\\Foo";
    Run(name, 3);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder + "\\abs"), (std::vector<std::string>{"Foo.c", "Foo.h"}));
    EXPECT_EQ(ReadFileBytes("abs\\Foo.c"), Source(name));
    EXPECT_EQ(ReadFileBytes("abs\\Foo.h"), Header(name));
}

// --- the file system -------------------------------------------------------

struct ExistingCase {
    const char *what;
    bool sourceExists, headerExists;
    int answer;  // to the replace question
    bool replaced;
};

using ExistingFiles = BindingCaseTest<ExistingCase>;

TEST_P(ExistingFiles, AreReplacedOnlyAfterTheQuestion)
{
    const ExistingCase &c = TestCase();
    if (c.sourceExists)
        WriteFileBytes("Foo.cpp", "my source");
    if (c.headerExists)
        WriteFileBytes("Foo.h", "my header");
    driver->AnswerBoxes({c.answer});
    Run("Foo", 4);
    RunBoxes boxes = Boxes();
    EXPECT_EQ(boxes.questions, 1);
    EXPECT_EQ(boxes.warnings, 0);
    EXPECT_EQ(driver->StoredKind(), 1);
    if (c.replaced) {
        EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
        EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo"));
        return;
    }
    EXPECT_EQ(FileExists("Foo.cpp"), c.sourceExists);
    EXPECT_EQ(FileExists("Foo.h"), c.headerExists);
    if (c.sourceExists) {
        EXPECT_EQ(ReadFileBytes("Foo.cpp"), "my source");
    }
    if (c.headerExists) {
        EXPECT_EQ(ReadFileBytes("Foo.h"), "my header");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExistingFiles,
                         BindingsWith(std::vector<ExistingCase>{
                             {"BothReplaced", true, true, 0, true},
                             {"BothKept", true, true, 1, false},
                             {"SourceOnlyReplaced", true, false, 0, true},
                             {"HeaderOnlyKeptOnEsc", false, true, -1, false}}),
                         BindingCaseName<ExistingCase>);

// Replace answered for a long name (OEM bytes: 0x84 "ä", 0x8E "Ä", 0xC4 "─",
// whose 90 Wine cuts to 85): the very file gets the new skeleton; a file
// that only the cut name reaches keeps its bytes, with the warning box.
TEST_P(Reliability, ReplacingALongNameOtherCaseWritesTheFileNamed)
{
    const std::string letters(90, 'a');
    WriteFileBytes("\x84" + letters + ".cpp", "my source");
    driver->AnswerBoxes({0});
    Run("\x8E" + letters, 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(Boxes().warnings, 0);
    EXPECT_EQ(ReadFileBytes("\x84" + letters + ".cpp"), Source("\x8E" + letters));
    EXPECT_EQ(ReadFileBytes("\x8E" + letters + ".h"), Header("\x8E" + letters));
}

TEST_P(Reliability, ReplacingACutNameLeavesTheOtherFileAlone)
{
    const std::string other(85, '\xC4');
    WriteFileBytes(other, "my data");
    driver->AnswerBoxes({0});
    Run(std::string(90, '\xC4'), 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(Boxes().warnings, 1);
    EXPECT_EQ(ReadFileBytes(other), "my data");
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{other}));
}

// Something in the way of one of the files: a locked file (as a file open in
// another program), a folder of that name, a full disk.
enum Obstacle { LockedFile, FolderInTheWay, FullDisk };

struct BlockedCase {
    const char *what;
    Obstacle obstacle;
    bool atHeader;
};

using BlockedFiles = BindingCaseTest<BlockedCase>;

TEST_P(BlockedFiles, GiveOneWarningAndKeepWhatWasThere)
{
    const BlockedCase &c = TestCase();
    const std::string blocked = c.atHeader ? "Foo.h" : "Foo.cpp";
    void *lock = INVALID_HANDLE_VALUE;
    switch (c.obstacle) {
    case LockedFile:
        WriteFileBytes(blocked, "mine");
        lock = LockFileExclusively(blocked);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        driver->AnswerBoxes({0});  // replace it: the creation then fails
        break;
    case FolderInTheWay:
        ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
        break;
    case FullDisk:
        ASSERT_TRUE(MakeUnixSymlink("/dev/full", blocked));
        break;
    }
    Run("Foo", 4);
    if (lock != INVALID_HANDLE_VALUE)
        CloseHandle(lock);

    RunBoxes boxes = Boxes();
    EXPECT_EQ(boxes.warnings, 1);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes().back()));
    EXPECT_EQ(driver->StoredKind(), 1);
    if (c.obstacle == LockedFile) {
        EXPECT_EQ(ReadFileBytes(blocked), "mine");
    }
    if (c.obstacle == FolderInTheWay) {
        EXPECT_TRUE(FolderExists(blocked));
    }
    if (c.atHeader) {
        // The source was complete before the header was tried, and stays.
        EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    } else {
        EXPECT_FALSE(FileExists("Foo.h"));
    }
    EXPECT_EQ(ListFolder(folder).size(), c.atHeader ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedFiles,
                         BindingsWith(std::vector<BlockedCase>{
                             {"LockedSource", LockedFile, false},
                             {"LockedHeader", LockedFile, true},
                             {"FolderAtSource", FolderInTheWay, false},
                             {"FolderAtHeader", FolderInTheWay, true},
                             {"FullDiskAtSource", FullDisk, false},
                             {"FullDiskAtHeader", FullDisk, true}}),
                         BindingCaseName<BlockedCase>);

TEST_P(Reliability, ReadOnlyExistingFilesAreNotReplaced)
{
    WriteFileBytes("Foo.cpp", "my source");
    if (!MakeReadOnly("Foo.cpp"))
        GTEST_SKIP() << ReadOnlyIgnored;
    driver->AnswerBoxes({0});
    Run("Foo", 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(Boxes().warnings, 1);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "my source");
    EXPECT_FALSE(FileExists("Foo.h"));
}

// --- the stored kind: the 1.x registry -------------------------------------

#ifdef QUIMBRAL_TESTS_FAR1
struct StoredCase {
    const char *what;
    bool store;
    DWORD type;
    std::string bytes;
    int cSelected, cppSelected;  // as the dialog opens
    int radioItem;               // the user's choice, 0 none
    int kindAfter;
    const char *sourceName;
};

using StoredSettings = BindingCaseTest<StoredCase>;

TEST_P(StoredSettings, OpenTheDialogAndAreReplaced)
{
    const StoredCase &c = TestCase();
    if (c.store)
        StoreRawValue(root + "\\quimbral", "ModuleType", c.type, c.bytes);
    Run("Foo", c.radioItem);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[3].selected, c.cSelected);
    EXPECT_EQ(driver->Dialogs()[0].items[4].selected, c.cppSelected);
    EXPECT_EQ(driver->StoredKind(), c.kindAfter);
    EXPECT_EQ(ReadFileBytes(c.sourceName), ExpectedSource("Foo"));
    ExpectNoBox();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettings,
    testing::Combine(
        testing::Values(Binding::Far1),
        testing::Values(
            StoredCase{"MissingKey", false, 0, "", 1, 0, 0, 0, "Foo.c"},
            StoredCase{"Cpp", true, REG_DWORD, DwordBytes(1), 0, 1, 0, 1, "Foo.cpp"},
            StoredCase{"StringOf6Bytes", true, REG_SZ, std::string("hello\0", 6), 1, 0, 0, 0, "Foo.c"},
            StoredCase{"BinaryOf4Bytes", true, REG_BINARY, DwordBytes(1), 0, 1, 0, 1, "Foo.cpp"},
            StoredCase{"BinaryOf2Bytes", true, REG_BINARY, std::string("\1\0", 2), 1, 0, 0, 0, "Foo.c"},
            StoredCase{"QwordOne", true, REG_QWORD, std::string("\1\0\0\0\0\0\0\0", 8), 1, 0, 4, 1,
                       "Foo.cpp"},
            StoredCase{"Two", true, REG_DWORD, DwordBytes(2), 0, 0, 0, 1, "Foo.cpp"},
            StoredCase{"MinusOne", true, REG_DWORD, DwordBytes(0xFFFFFFFF), 0, 0, 3, 0, "Foo.c"})),
    BindingCaseName<StoredCase>);

using Far1Reliability = DriverTest;

TEST_F(Far1Reliability, RootKeyTooLongForTheKeyPathStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(UseBinding(Binding::Far1, TestRootKey() + "\\" + std::string(510, 'k')));
    Run("Foo", 4);
    ExpectNoBox();
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[3].selected, 1);  // the default, C
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_FALSE(KeyExists(root));
    DWORD type;
    std::string bytes;
    EXPECT_FALSE(LoadRawValue("", "ModuleType", &type, &bytes));
}
#endif

// --- the stored kind: the 3.x host's settings -----------------------------

// A value of the plugin's own root in the 3.x host's store, and what the
// dialog and the store show afterwards.
struct Setting3Case {
    const char *what;
    bool store;
    far3::FARSETTINGSTYPES type;
    unsigned long long number;
    bool refuse;                 // the host's SCTL_CREATE fails
    int cSelected, cppSelected;  // as the dialog opens
    int kindAfter;               // -1: nothing stored
    const char *sourceName;
};

using Settings3 = BindingCaseTest<Setting3Case>;

TEST_P(Settings3, OpenTheDialogAndAreReplaced)
{
    const Setting3Case &c = TestCase();
    Far3Driver &far3 = static_cast<Far3Driver &>(*driver);
    if (c.store)
        far3.Settings()[L"ModuleType"] = StoredSetting3{c.type, c.number, L"1"};
    far3.host().refuseSettings = c.refuse;
    Run("Foo", 0);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[3].selected, c.cSelected);
    EXPECT_EQ(driver->Dialogs()[0].items[4].selected, c.cppSelected);
    if (c.kindAfter >= 0) {
        ASSERT_EQ(far3.Settings().count(L"ModuleType"), 1u);
        EXPECT_EQ(far3.Settings()[L"ModuleType"].type, far3::FST_QWORD);
        EXPECT_EQ(far3.Settings()[L"ModuleType"].number, static_cast<unsigned long long>(c.kindAfter));
    } else {
        EXPECT_EQ(far3.Settings().count(L"ModuleType"), c.store ? 1u : 0u);
    }
    EXPECT_EQ(ReadFileBytes(c.sourceName), ExpectedSource("Foo"));
    ExpectNoBox();
    // Every open was of the plugin's own settings, in the roaming store.
    for (const GUID &guid : far3.host().settingsOpened)
        EXPECT_EQ(GuidText(guid), GuidText(far3.globalInfo().Guid));
    for (intptr_t location : far3.host().settingsLocations)
        EXPECT_EQ(location, far3::PSL_ROAMING);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Settings3,
    testing::Combine(
        testing::Values(Binding::Far3),
        testing::Values(
            Setting3Case{"Missing", false, far3::FST_QWORD, 0, false, 1, 0, 0, "Foo.c"},
            Setting3Case{"Cpp", true, far3::FST_QWORD, 1, false, 0, 1, 1, "Foo.cpp"},
            Setting3Case{"Two", true, far3::FST_QWORD, 2, false, 0, 0, 1, "Foo.cpp"},
            // A number beyond 32 bits selects neither, whatever its low bits.
            Setting3Case{"BeyondThirtyTwoBitsLowOne", true, far3::FST_QWORD, 0x100000001ULL, false,
                         0, 0, 1, "Foo.cpp"},
            Setting3Case{"BeyondThirtyTwoBitsLowZero", true, far3::FST_QWORD, 0x100000000ULL, false,
                         0, 0, 1, "Foo.cpp"},
            Setting3Case{"AllOnes", true, far3::FST_QWORD, ~0ULL, false, 0, 0, 1, "Foo.cpp"},
            // A value of another type is no kind: the default, C.
            Setting3Case{"String", true, far3::FST_STRING, 1, false, 1, 0, 0, "Foo.c"},
            // No settings at all: the default, without a word.
            Setting3Case{"Refused", false, far3::FST_QWORD, 0, true, 1, 0, -1, "Foo.c"})),
    BindingCaseName<Setting3Case>);

// --- the host --------------------------------------------------------------

TEST_P(Reliability, MessageTextLongerThanAnItemHolds)
{
    driver->SetText(7, std::string(700, 'g'));
    driver->SetText(1, std::string(700, 't'));
    ASSERT_TRUE(CreateDirectoryA("Foo.c", nullptr));
    Run("Foo", 3);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    // A 1.x item holds 511 characters and a terminator; a 3.x item points
    // to its text.
    EXPECT_EQ(driver->Dialogs()[0].items[2].text,
              std::string(binding() == Binding::Far1 ? 511 : 700, 'g'));
    // Box lines are the host's own texts, passed on whole.
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].title, std::string(700, 't'));
}

TEST_P(Reliability, MissingTextsAreShownEmpty)
{
    // A host whose language file lacks ids answers null for them.
    for (int id : {0, 2, 5, 8})
        driver->MissText(id);
    driver->Start();
    EXPECT_EQ(driver->MenuEntries(), std::vector<std::string>{""});
    ASSERT_TRUE(CreateDirectoryA("Foo.c", nullptr));
    driver->AnswerDialog("Foo", 3);
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[0].text, "");
    EXPECT_EQ(driver->Dialogs()[0].items[3].text, "");
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].lines[1], "");
}

// A name over the path limit that ".." brings back to a short path: refused
// as a whole, the file it would reach left alone and not asked about.
TEST_P(Reliability, LongNameThroughDotDotLeavesAnExistingFileAlone)
{
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    const std::string reached = "sub\\" + std::string(130, 'q') + ".cpp";
    WriteFileBytes(reached, "my source");
    driver->AnswerBoxes({0});
    Run("sub\\" + std::string(130, 'p') + "\\..\\" + std::string(130, 'q'), 4);
    ExpectOneWarning();
    EXPECT_EQ(ReadFileBytes(reached), "my source");
    EXPECT_EQ(ListFolder(folder + "\\sub"), std::vector<std::string>{reached.substr(4)});
}

TEST_P(Reliability, ExistingFileReachedThroughDotDotIsAskedAbout)
{
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    WriteFileBytes("sub\\Foo.cpp", "my source");
    driver->AnswerBoxes({1});
    Run("sub\\missing\\..\\Foo", 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(ReadFileBytes("sub\\Foo.cpp"), "my source");
    EXPECT_FALSE(FileExists("sub\\Foo.h"));
}

INSTANTIATE_TEST_SUITE_P(Builds, Reliability, testing::ValuesIn(BuiltBindings()), BindingTestName);
