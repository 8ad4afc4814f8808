// Bad input and faults, through the real DLL: for each case what is on disk
// and in the registry afterwards, and which boxes the user saw.
#include <windows.h>

#include <string.h>

#include <algorithm>
#include <functional>
#include <map>

#include "plugin_run.h"
#include "registry.h"
#include "scratch.h"
#include "skeleton.h"

static const int Module = 11;

class Reliability : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        ResetFakeHost();
        root = TestRootKey();
        pluginKey = root + "\\quimbral";
        DeleteKeyTree(root);
        std::string reason;
        ASSERT_TRUE(LoadPlugin(&plugin, &reason)) << reason;
    }
    void TearDown() override
    {
        UnloadPlugin(&plugin);
        DeleteKeyTree(root);
        ScratchTest::TearDown();
    }

    // Starts the plugin under the test's root key and runs the command once.
    void Run(const std::string &name, int radioItem, const std::string &rootKey = "")
    {
        std::string key = rootKey.empty() ? root : rootKey;
        PluginStartupInfo info = MakeStartupInfo(Module, key.c_str());
        plugin.SetStartupInfo(&info);
        TheFakeHost().answerDialog = ConfirmDialog(name, radioItem);
        EXPECT_EQ(plugin.OpenPlugin(OPEN_PLUGINSMENU, 0), INVALID_HANDLE_VALUE);
    }

    RunBoxes Boxes() { return CountBoxes(TheFakeHost().messages); }

    // Exactly one box, the failure box as it must look.
    void ExpectOneWarning()
    {
        RunBoxes boxes = Boxes();
        EXPECT_EQ(boxes.warnings, 1);
        EXPECT_EQ(boxes.questions, 0);
        EXPECT_EQ(boxes.others, 0);
        if (boxes.warnings == 1 && boxes.questions == 0) {
            EXPECT_TRUE(IsWarningBox(TheFakeHost().messages.back(), Module));
        }
    }

    void ExpectNoBox() { EXPECT_TRUE(TheFakeHost().messages.empty()); }

    void StoreKind(DWORD type, const std::string &bytes)
    {
        StoreRawValue(pluginKey, "ModuleType", type, bytes);
    }

    // The stored kind, or -1 when there is no DWORD value.
    int StoredKind() { return LoadStoredKind(pluginKey); }

    LoadedPlugin plugin = {};
    std::string root;
    std::string pluginKey;
};

// --- names -----------------------------------------------------------------

struct NameCase {
    const char *what;
    std::string name;
    bool written;  // else: the warning box and nothing on disk
    std::vector<std::string> files;  // expected folder content when written
};

class Names : public Reliability, public testing::WithParamInterface<NameCase> {};

TEST_P(Names, AreWrittenExactlyOrRefusedCleanly)
{
    const NameCase &c = GetParam();
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    Run(c.name, 4);
    EXPECT_EQ(StoredKind(), 1);
    std::vector<std::string> files = ListFolder(folder);
    std::vector<std::string> subFiles = ListFolder(folder + "\\sub");
    for (const std::string &file : subFiles)
        files.push_back("sub\\" + file);
    files.erase(std::find(files.begin(), files.end(), "sub"));
    std::sort(files.begin(), files.end());
    if (!c.written) {
        ExpectOneWarning();
        EXPECT_TRUE(files.empty()) << files.size() << " files, first " << files[0];
        return;
    }
    ExpectNoBox();
    std::vector<std::string> expected = c.files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ReadFileBytes(c.name + ".cpp"), ExpectedSource(c.name));
    EXPECT_EQ(ReadFileBytes(c.name + ".h"), ExpectedHeader(c.name));
}

static std::vector<NameCase> NameCases()
{
    std::vector<NameCase> cases = {
        {"Empty", "", true, {".cpp", ".h"}},
        {"OnlySpaces", "   ", true, {"   .cpp", "   .h"}},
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

INSTANTIATE_TEST_SUITE_P(Cases, Names, testing::ValuesIn(NameCases()),
                         [](const testing::TestParamInfo<NameCase> &info) {
                             return std::string(info.param.what) + std::to_string(info.index);
                         });

TEST_F(Reliability, AbsolutePathIsUsedAsIs)
{
    ASSERT_TRUE(CreateDirectoryA("abs", nullptr));
    std::string name = folder + "\\abs\\Foo";
    Run(name, 3);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder + "\\abs"), (std::vector<std::string>{"Foo.c", "Foo.h"}));
    EXPECT_EQ(ReadFileBytes("abs\\Foo.c"), ExpectedSource(name));
    EXPECT_EQ(ReadFileBytes("abs\\Foo.h"), ExpectedHeader(name));
}

// --- the file system -------------------------------------------------------

struct ExistingCase {
    const char *what;
    bool sourceExists, headerExists;
    int answer;  // to the replace question
    bool replaced;
};

class ExistingFiles : public Reliability, public testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingFiles, AreReplacedOnlyAfterTheQuestion)
{
    const ExistingCase &c = GetParam();
    if (c.sourceExists)
        WriteFileBytes("Foo.cpp", "my source");
    if (c.headerExists)
        WriteFileBytes("Foo.h", "my header");
    TheFakeHost().messageAnswers = {c.answer};
    Run("Foo", 4);
    RunBoxes boxes = Boxes();
    EXPECT_EQ(boxes.questions, 1);
    EXPECT_EQ(boxes.warnings, 0);
    EXPECT_EQ(StoredKind(), 1);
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

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingFiles,
    testing::Values(ExistingCase{"BothReplaced", true, true, 0, true},
                    ExistingCase{"BothKept", true, true, 1, false},
                    ExistingCase{"SourceOnlyReplaced", true, false, 0, true},
                    ExistingCase{"HeaderOnlyKeptOnEsc", false, true, -1, false}),
    [](const testing::TestParamInfo<ExistingCase> &info) { return std::string(info.param.what); });

// Replace answered for a long name (OEM bytes: 0x84 "ä", 0x8E "Ä", 0xC4 "─",
// whose 90 Wine cuts to 85): the very file gets the new skeleton; a file
// that only the cut name reaches keeps its bytes, with the warning box.
TEST_F(Reliability, ReplacingALongNameOtherCaseWritesTheFileNamed)
{
    const std::string letters(90, 'a');
    WriteFileBytes("\x84" + letters + ".cpp", "my source");
    TheFakeHost().messageAnswers = {0};
    Run("\x8E" + letters, 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(Boxes().warnings, 0);
    EXPECT_EQ(ReadFileBytes("\x84" + letters + ".cpp"), ExpectedSource("\x8E" + letters));
    EXPECT_EQ(ReadFileBytes("\x8E" + letters + ".h"), ExpectedHeader("\x8E" + letters));
}

TEST_F(Reliability, ReplacingACutNameLeavesTheOtherFileAlone)
{
    const std::string other(85, '\xC4');
    WriteFileBytes(other, "my data");
    TheFakeHost().messageAnswers = {0};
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

class BlockedFiles : public Reliability, public testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedFiles, GiveOneWarningAndKeepWhatWasThere)
{
    const BlockedCase &c = GetParam();
    const std::string blocked = c.atHeader ? "Foo.h" : "Foo.cpp";
    void *lock = INVALID_HANDLE_VALUE;
    switch (c.obstacle) {
    case LockedFile:
        WriteFileBytes(blocked, "mine");
        lock = LockFileExclusively(blocked);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        TheFakeHost().messageAnswers = {0};  // replace it: the creation then fails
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
    EXPECT_TRUE(IsWarningBox(TheFakeHost().messages.back(), Module));
    EXPECT_EQ(StoredKind(), 1);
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

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedFiles,
    testing::Values(BlockedCase{"LockedSource", LockedFile, false},
                    BlockedCase{"LockedHeader", LockedFile, true},
                    BlockedCase{"FolderAtSource", FolderInTheWay, false},
                    BlockedCase{"FolderAtHeader", FolderInTheWay, true},
                    BlockedCase{"FullDiskAtSource", FullDisk, false},
                    BlockedCase{"FullDiskAtHeader", FullDisk, true}),
    [](const testing::TestParamInfo<BlockedCase> &info) { return std::string(info.param.what); });

TEST_F(Reliability, ReadOnlyExistingFilesAreNotReplaced)
{
    WriteFileBytes("Foo.cpp", "my source");
    if (!MakeReadOnly("Foo.cpp"))
        GTEST_SKIP() << ReadOnlyIgnored;
    TheFakeHost().messageAnswers = {0};
    Run("Foo", 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(Boxes().warnings, 1);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "my source");
    EXPECT_FALSE(FileExists("Foo.h"));
}

// --- the registry ----------------------------------------------------------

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

class StoredSettings : public Reliability, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, OpenTheDialogAndAreReplaced)
{
    const StoredCase &c = GetParam();
    if (c.store)
        StoreKind(c.type, c.bytes);
    Run("Foo", c.radioItem);
    ASSERT_EQ(TheFakeHost().dialogs.size(), 1u);
    EXPECT_EQ(TheFakeHost().dialogs[0].items[3].Selected, c.cSelected);
    EXPECT_EQ(TheFakeHost().dialogs[0].items[4].Selected, c.cppSelected);
    EXPECT_EQ(StoredKind(), c.kindAfter);
    EXPECT_EQ(ReadFileBytes(c.sourceName), ExpectedSource("Foo"));
    ExpectNoBox();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettings,
    testing::Values(
        StoredCase{"MissingKey", false, 0, "", 1, 0, 0, 0, "Foo.c"},
        StoredCase{"Cpp", true, REG_DWORD, DwordBytes(1), 0, 1, 0, 1, "Foo.cpp"},
        StoredCase{"StringOf6Bytes", true, REG_SZ, std::string("hello\0", 6), 1, 0, 0, 0, "Foo.c"},
        StoredCase{"BinaryOf4Bytes", true, REG_BINARY, DwordBytes(1), 0, 1, 0, 1, "Foo.cpp"},
        StoredCase{"BinaryOf2Bytes", true, REG_BINARY, std::string("\1\0", 2), 1, 0, 0, 0, "Foo.c"},
        StoredCase{"QwordOne", true, REG_QWORD, std::string("\1\0\0\0\0\0\0\0", 8), 1, 0, 4, 1,
                   "Foo.cpp"},
        StoredCase{"Two", true, REG_DWORD, DwordBytes(2), 0, 0, 0, 1, "Foo.cpp"},
        StoredCase{"MinusOne", true, REG_DWORD, DwordBytes(0xFFFFFFFF), 0, 0, 3, 0, "Foo.c"}),
    [](const testing::TestParamInfo<StoredCase> &info) { return std::string(info.param.what); });

TEST_F(Reliability, RootKeyTooLongForTheKeyPathStoresNothing)
{
    std::string tooLong = root + "\\" + std::string(510, 'k');
    Run("Foo", 4, tooLong);
    ExpectNoBox();
    EXPECT_EQ(TheFakeHost().dialogs[0].items[3].Selected, 1);  // the default, C
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_FALSE(KeyExists(root));
    DWORD type;
    std::string bytes;
    EXPECT_FALSE(LoadRawValue("", "ModuleType", &type, &bytes));
}

// --- the host --------------------------------------------------------------

TEST_F(Reliability, MessageTextLongerThanAnItemHoldsIsCut)
{
    TheFakeHost().texts[7] = std::string(700, 'g');
    TheFakeHost().texts[1] = std::string(700, 't');
    ASSERT_TRUE(CreateDirectoryA("Foo.c", nullptr));
    Run("Foo", 3);
    ASSERT_EQ(TheFakeHost().dialogs.size(), 1u);
    EXPECT_EQ(std::string(TheFakeHost().dialogs[0].items[2].Data), std::string(511, 'g'));
    // Box lines are the host's own texts, passed on whole.
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[0], std::string(700, 't'));
}

TEST_F(Reliability, MissingTextsAreShownEmpty)
{
    // A host whose language file lacks ids answers null for them.
    for (int id : {0, 2, 5, 8})
        TheFakeHost().missingTexts.insert(id);
    PluginStartupInfo info = MakeStartupInfo(Module, root.c_str());
    plugin.SetStartupInfo(&info);
    PluginInfo menu = {};
    plugin.GetPluginInfo(&menu);
    EXPECT_STREQ(menu.PluginMenuStrings[0], "");
    ASSERT_TRUE(CreateDirectoryA("Foo.c", nullptr));
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 3);
    plugin.OpenPlugin(OPEN_PLUGINSMENU, 0);
    ASSERT_EQ(TheFakeHost().dialogs.size(), 1u);
    EXPECT_STREQ(TheFakeHost().dialogs[0].items[0].Data, "");
    EXPECT_STREQ(TheFakeHost().dialogs[0].items[3].Data, "");
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[2], "");
}

TEST_F(Reliability, ExistingFileReachedThroughDotDotIsAskedAbout)
{
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    WriteFileBytes("sub\\Foo.cpp", "my source");
    TheFakeHost().messageAnswers = {1};
    Run("sub\\missing\\..\\Foo", 4);
    EXPECT_EQ(Boxes().questions, 1);
    EXPECT_EQ(ReadFileBytes("sub\\Foo.cpp"), "my source");
    EXPECT_FALSE(FileExists("sub\\Foo.h"));
}
