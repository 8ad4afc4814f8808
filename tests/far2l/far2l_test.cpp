// What only the far2l build has: its exports as far2l looks them up, its
// config.ini, names of any Unicode letters turned into UTF-8 on disk and the
// system's byte limits, a file that appears while the question is open, a
// folder the user may not write, and the panel it takes its folder from.
#include <dlfcn.h>
#include <algorithm>
#include <errno.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver_far2l.h"
#include "module/messages.h"
#include "driver_test.h"
#include "letters.h"
#include "skeleton.h"

using namespace far2l;

class Far2lTest : public OneBindingTest<Binding::Far2l> {
protected:
    Far2lDriver &far2l() { return static_cast<Far2lDriver &>(*driver); }
    FakeHost2l &host() { return far2l().host(); }

    // Runs the command with a name of any UTF-32 values.
    void RunLetters(const std::wstring &name, int radioItem)
    {
        driver->Start();
        far2l().AnswerDialogLetters(name, radioItem);
        EXPECT_TRUE(driver->Open());
    }
    // The one box shown, as far2l was handed it.
    const RecordedMessage2l &OnlyMessage()
    {
        EXPECT_EQ(host().messages.size(), 1u);
        static RecordedMessage2l none = {};
        return host().messages.empty() ? none : host().messages[0];
    }
    // The failure box's file and reason lines, in the order shown.
    std::vector<std::wstring> FileAndReason()
    {
        const RecordedMessage2l &box = OnlyMessage();
        if (box.lines.size() != 9)
            return {};
        return {box.lines[3], box.lines[4]};
    }
};

static std::wstring Letters(const char *utf8)
{
    return Utf8Letters(utf8);
}

static std::wstring Reason(int error)
{
    return Letters(strerror(error));
}

// ---------------------------------------------------------------- exports

TEST_F(Far2lTest, ExportsWhatFar2lLooksUpAndNothingOfAPanelPlugin)
{
    void *module = far2l().plugin().module;
    EXPECT_LE(far2l().plugin().GetMinFarVersionW(), 0x00020006);
    EXPECT_GE(far2l().plugin().GetMinFarVersionW(), 0x00020000);
    for (const char *name : {"GetFindDataW", "SetDirectoryW", "ClosePluginW", "GetOpenPluginInfoW",
                             "ProcessKeyW", "ProcessEventW", "AnalyseW", "OpenFilePluginW",
                             "ExitFARW"})
        EXPECT_EQ(dlsym(module, name), nullptr) << name;
    // The options: far2l's configuration menu and Shift+F9 in F11.
    EXPECT_NE(dlsym(module, "ConfigureW"), nullptr);
}

TEST_F(Far2lTest, PluginInfoIsOneMenuEntryAndItsSize)
{
    driver->Start();
    const PluginInfo &info = far2l().pluginInfo();
    EXPECT_EQ(info.StructSize, static_cast<int>(sizeof(PluginInfo)));
    EXPECT_EQ(info.StructSize, sizeof(void *) == 8 ? 64 : 44);
    ASSERT_EQ(info.PluginMenuStringsNumber, 1);
    EXPECT_EQ(std::wstring(info.PluginMenuStrings[0]), FakeText2l(0));
    EXPECT_EQ(info.Flags, 0u);
    EXPECT_EQ(info.DiskMenuStringsNumber, 0);
    // The configuration line is named as the menu entry; the prefix is the
    // default one, nothing being stored.
    ASSERT_EQ(info.PluginConfigStringsNumber, 1);
    EXPECT_EQ(std::wstring(info.PluginConfigStrings[0]), FakeText2l(0));
    ASSERT_NE(info.CommandPrefix, nullptr);
    EXPECT_EQ(std::wstring(info.CommandPrefix), L"module");
}

TEST_F(Far2lTest, MenuEntryWithoutALanguageFileIsEmptyNotNull)
{
    driver->MissText(0);
    driver->Start();
    ASSERT_EQ(far2l().pluginInfo().PluginMenuStringsNumber, 1);
    ASSERT_NE(far2l().pluginInfo().PluginMenuStrings[0], nullptr);
    EXPECT_EQ(std::wstring(far2l().pluginInfo().PluginMenuStrings[0]), L"");
}

TEST_F(Far2lTest, DialogIsCentredAtItsFrameWithTheNameBounded)
{
    driver->Start();
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(host().dialogs.size(), 1u);
    const RecordedDialog2l &dialog = host().dialogs[0];
    EXPECT_EQ(dialog.moduleNumber, FakeModuleNumber2l());
    EXPECT_EQ(dialog.count, 6u);
    EXPECT_EQ(dialog.flags, 0u);
    // The procedure checks the name at the close and keeps the files' line.
    EXPECT_TRUE(dialog.dialogProcGiven);
    EXPECT_EQ(dialog.helpTopic, L"Contents");
    EXPECT_EQ(dialog.items[1].MaxLen, 511u);
    for (const FarDialogItem &item : dialog.items)
        EXPECT_EQ(item.DefaultButton, 0);
}

// ---------------------------------------------------------------- contents

TEST_F(Far2lTest, FooIsUtf8WithLfLineEnds)
{
    Run("Foo", 4);
    ExpectNoBox();
    std::string source = ReadFileBytes("Foo.cpp"), header = ReadFileBytes("Foo.h");
    EXPECT_EQ(source.size(), 174u);
    EXPECT_EQ(header.size(), 267u);
    EXPECT_EQ(source, ExpectedSource("Foo", "\n"));
    EXPECT_EQ(header, ExpectedHeader("Foo", "\n"));
    EXPECT_EQ(source.find('\r'), std::string::npos);
    struct stat status;
    ASSERT_EQ(stat("Foo.cpp", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u & ~[] { mode_t m = umask(0); umask(m); return m; }());
}

// ---------------------------------------------------------------- settings

struct SettingsFileCase {
    const char *what;
    const char *text;  // null: no file
    int cSelected, cppSelected;
};

using SettingsFile = BindingCaseTest<SettingsFileCase>;

// What the dialog opens with for the file as it is: anything the plugin
// cannot read as a number of [Settings] ModuleType is the default, C.
TEST_P(SettingsFile, OpensTheDialogWithWhatTheFileHolds)
{
    const SettingsFileCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    if (c.text) {
        driver->StoreKind(0);
        WriteFileBytes(far2l.SettingsFile(), c.text);
    }
    driver->Start();
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[3].selected, c.cSelected);
    EXPECT_EQ(driver->Dialogs()[0].items[4].selected, c.cppSelected);
    ExpectNoBox();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsFile,
    testing::Combine(testing::Values(Binding::Far2l),
                     testing::ValuesIn(std::vector<SettingsFileCase>{
                         {"Missing", nullptr, 1, 0},
                         {"Empty", "", 1, 0},
                         {"Garbled", "\x7f" "ELF\x02\x01\x01\0\0\xff\xfe", 1, 0},
                         {"Cpp", "[Settings]\nModuleType=1\n", 0, 1},
                         {"C", "[Settings]\nModuleType=0\n", 1, 0},
                         {"CrLfAndBlanks", "[Settings]\r\n  ModuleType = 1 \r\n", 0, 1},
                         {"AmongOthers", "[Other]\nModuleType=0\n[Settings]\nX=3\nModuleType=1",
                          0, 1},
                         {"OtherNumber", "[Settings]\nModuleType=2\n", 0, 0},
                         {"Negative", "[Settings]\nModuleType=-1\n", 0, 0},
                         {"TooLarge", "[Settings]\nModuleType=99999999999\n", 0, 0},
                         {"NotANumber", "[Settings]\nModuleType=one\n", 1, 0},
                         {"NoValue", "[Settings]\nModuleType=\n", 1, 0},
                         {"OutsideTheSection", "ModuleType=1\n", 1, 0},
                         {"OtherSection", "[Options]\nModuleType=1\n", 1, 0}})),
    BindingCaseName<SettingsFileCase>);

// config.ini as the plugin writes it when only a kind was chosen.
static std::string SettingsText(int kind)
{
    return "[Settings]\nModuleType=" + std::to_string(kind) + "\n";
}

TEST_F(Far2lTest, KindIsWrittenWholeInAFolderOfTheUsersOwn)
{
    Run("Foo", 4);
    EXPECT_EQ(ReadFileBytes(far2l().SettingsFile()), SettingsText(1));
    std::string folder = far2l().profile() + "/.config/plugins/quimbral";
    struct stat status;
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"config.ini"});
    Run("Bar", 3);
    EXPECT_EQ(ReadFileBytes(far2l().SettingsFile()), SettingsText(0));
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"config.ini"});
}

TEST_F(Far2lTest, KindFollowsFar2lsRulesForTheConfigFolder)
{
    // Inside the test's own folder, which the next run clears even when
    // this one ended half-way.
    std::string xdg = folder + "/xdg";
    ASSERT_EQ(mkdir(xdg.c_str(), 0700), 0);
    struct Place {
        const char *farSettings;  // null: unset
        std::string file;
    };
    const Place places[] = {
        {nullptr, xdg + "/far2l/plugins/quimbral/config.ini"},
        {"work", xdg + "/far2l/custom/work/plugins/quimbral/config.ini"},
    };
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    for (const Place &place : places) {
        SCOPED_TRACE(place.file);
        if (place.farSettings)
            setenv("FARSETTINGS", place.farSettings, 1);
        else
            unsetenv("FARSETTINGS");
        Run("Foo", 4);
        EXPECT_EQ(ReadFileBytes(place.file), SettingsText(1));
    }
    unsetenv("XDG_CONFIG_HOME");
    RemoveTree(xdg);
}

TEST_F(Far2lTest, FolderThatCannotBeMadeKeepsNoKindButWritesTheModule)
{
    WriteFileBytes(folder + "-profile", "a file where the profile's folder would be");
    setenv("FARSETTINGS", (folder + "-profile").c_str(), 1);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
    EXPECT_EQ(ReadFileBytes(folder + "-profile"), "a file where the profile's folder would be");
    driver->ForgetRuns();
    driver->CancelDialog();
    driver->Start();
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[3].selected, 1);  // the default again
    unlink((folder + "-profile").c_str());
}

// A settings file that cannot be read (here a folder in its place) is the
// default on the way in, and on the way out stays as it is, without a word.
TEST_F(Far2lTest, UnreadableSettingsFileIsTheDefaultAndStays)
{
    driver->StoreKind(1);
    ASSERT_EQ(unlink(far2l().SettingsFile().c_str()), 0);
    ASSERT_EQ(mkdir(far2l().SettingsFile().c_str(), 0700), 0);
    Run("Foo", 0);
    ExpectNoBox();
    ASSERT_EQ(host().dialogs.size(), 1u);
    EXPECT_EQ(host().dialogs[0].state.checks[3], 1);  // C, the default
    EXPECT_EQ(ReadFileBytes("Foo.c"), Source("Foo"));
    EXPECT_TRUE(FolderExists(far2l().SettingsFile()));
    EXPECT_EQ(ListFolder(far2l().profile() + "/.config/plugins/quimbral"),
              std::vector<std::string>{"config.ini"});
}

// A full disk while the new file is written: the size limit stops the write
// part way, as a full file system would, and the old file stays whole.
TEST_F(Far2lTest, FullDiskWhileTheKindIsWrittenLeavesTheOldFile)
{
    driver->StoreKind(0);
    std::string folderOfSettings = far2l().profile() + "/.config/plugins/quimbral";
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit small = previous;
    small.rlim_cur = 5;
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Run("Foo", 4);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadFileBytes(far2l().SettingsFile()), "[Settings]\nModuleType=0\n");
    EXPECT_EQ(ListFolder(folderOfSettings), std::vector<std::string>{"config.ini"});
    // The module's files met the same limit; the box says so.
    ASSERT_EQ(FileAndReason().size(), 2u);
    EXPECT_EQ(FileAndReason()[1], Reason(EFBIG));
}

struct SavedKindCase {
    const char *what;
    std::string before, after;  // config.ini's bytes, a NUL among them too
};

using SavedKind = BindingCaseTest<SavedKindCase>;

// Saving the kind sets its one line, in [Settings] where it stands or at
// the section's end, and keeps every other line byte for byte: other
// sections, keys and comments, a last line without its end, and a line
// with a NUL in it, which is no reason to drop the rest of the file.
TEST_P(SavedKind, KeepsEveryOtherLineAsItStood)
{
    const SavedKindCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    driver->StoreKind(0);
    WriteFileBytes(far2l.SettingsFile(), c.before);
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes(far2l.SettingsFile()), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SavedKind,
    testing::Combine(
        testing::Values(Binding::Far2l),
        testing::ValuesIn(std::vector<SavedKindCase>{
            {"InPlace", "; mine\n[Other]\nModuleType=0\n[Settings]\nX=3\nModuleType=0\nY=4\n",
             "; mine\n[Other]\nModuleType=0\n[Settings]\nX=3\nModuleType=1\nY=4\n"},
            {"AtTheSectionsEnd", "[Settings]\nX=1\n[Other]\nk=v\n",
             "[Settings]\nX=1\nModuleType=1\n[Other]\nk=v\n"},
            {"SectionAdded", "[Other]\nk=v", "[Other]\nk=v\n[Settings]\nModuleType=1\n"},
            {"NulInALine", std::string("[Other]\nk=a\0b\n[Settings]\nModuleType=0\nX=1\n", 42),
             std::string("[Other]\nk=a\0b\n[Settings]\nModuleType=1\nX=1\n", 42)}})),
    BindingCaseName<SavedKindCase>);

// ---------------------------------------------------------------- names

struct LettersCase {
    const char *what;
    std::wstring name;
};

using WrittenLetters = BindingCaseTest<LettersCase>;

// Letters of every plane are written under the very UTF-8 bytes of their
// letters, and stand in the files as the same bytes.
TEST_P(WrittenLetters, StandOnDiskAndInTheFilesAsUtf8)
{
    const LettersCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    driver->Start();
    far2l.AnswerDialogLetters(c.name, 4);
    EXPECT_TRUE(driver->Open());
    ExpectNoBox();
    std::string utf8 = Utf8(c.name);
    std::vector<std::wstring> expected = {c.name + L".cpp", c.name + L".h"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFolder(Utf8Letters(folder)), expected);
    EXPECT_EQ(ReadFileBytes(c.name + L".cpp"), ExpectedSource(utf8, "\n"));
    EXPECT_EQ(ReadFileBytes(c.name + L".h"), ExpectedHeader(utf8, "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Planes, WrittenLetters,
    testing::Combine(testing::Values(Binding::Far2l),
                     testing::ValuesIn(std::vector<LettersCase>{
                         {"Latin", L"Caf\u00e9"},
                         {"Cyrillic", L"\u0416\u0443\u043a"},
                         {"Cjk", L"\u65e5\u672c"},
                         {"LastOfPlane0", L"x\uFFFD\uFFFF"},
                         {"Plane1", L"\U00010000\U0001F600"},
                         {"Plane2", L"\U00020000\U0002A6D6"},
                         {"Plane3", L"\U00030000"},
                         {"Plane14", L"\U000E0041\U000E007F"},
                         {"Plane15", L"\U000F0000"},
                         {"Plane16", L"\U0010FFFD\U0010FFFF"},
                         {"ColonAndBar", L"a:b|c\\d"}})),
    BindingCaseName<LettersCase>);

struct NonCharacterCase {
    const char *what;
    unsigned int value;
};

class NonCharacter : public BindingCaseTest<NonCharacterCase> {
protected:
    FakeHost2l &host() { return static_cast<Far2lDriver &>(*driver).host(); }
    // The one warning box: the refusal's own words above what holds the
    // value, no system's reason; nothing written.
    void ExpectRefusedAt(const std::wstring &subject)
    {
        ExpectOneWarning();
        ASSERT_EQ(host().messages.size(), 1u);
        ASSERT_EQ(host().messages[0].lines.size(), 8u);
        EXPECT_EQ(host().messages[0].lines[2], FakeText2l(MsgNameNotUnicode));
        EXPECT_EQ(host().messages[0].lines[3], subject);
        EXPECT_TRUE(ListFolder(folder).empty());
    }
};

// The files hold the name in UTF-8, which has no such value: the name is
// refused as the dialog closes, which stays open, and Esc leaves the kind
// as it was.
TEST_P(NonCharacter, InTheNameIsRefusedAsTheDialogCloses)
{
    std::wstring name = L"Foo";
    name += static_cast<wchar_t>(TestCase().value);
    driver->Start();
    static_cast<Far2lDriver &>(*driver).AnswerDialogLetters(name, 4);
    EXPECT_TRUE(driver->Open());
    ExpectRefusedAt(name);
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].closes, (std::vector<DialogClose>{{1, false}, {-1, true}}));
    EXPECT_TRUE(driver->Boxes()[0].overDialog);
    EXPECT_EQ(driver->StoredKind(), -1);
}

// The panel's folder as far2l hands it may hold such a value too: no file
// can be made there, and the box names the folder with the file.
TEST_P(NonCharacter, InThePanelsFolderIsRefusedWithNothingWritten)
{
    std::wstring panel = Utf8Letters(folder) + L"/Sub";
    panel += static_cast<wchar_t>(TestCase().value);
    host().panelFolder = panel;
    Run("Foo", 4);
    ExpectRefusedAt(panel + L"/Foo.cpp");
    EXPECT_EQ(driver->StoredKind(), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, NonCharacter,
                         testing::Combine(testing::Values(Binding::Far2l),
                                          testing::ValuesIn(std::vector<NonCharacterCase>{
                                              {"FirstSurrogate", 0xD800},
                                              {"LowSurrogate", 0xDC00},
                                              {"LastSurrogate", 0xDFFF},
                                              {"AboveTheLast", 0x110000},
                                              {"Largest", 0x7FFFFFFF}})),
                         BindingCaseName<NonCharacterCase>);

struct PartLengthCase {
    const char *what;
    int asciiLetters;       // first, then
    int letters;            // of this letter
    const wchar_t *letter;
    int radioItem;
    bool written;
};

using PartLength = BindingCaseTest<PartLengthCase>;

// A last part may hold 255 bytes of UTF-8, however many letters that is; one
// more, and nothing is written.
TEST_P(PartLength, OfTheLongerFileDecides)
{
    const PartLengthCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    std::wstring name(c.asciiLetters, L'a');
    for (int i = 0; i < c.letters; ++i)
        name += c.letter;
    std::wstring source = name + (c.radioItem == 3 ? L".c" : L".cpp");
    ASSERT_EQ(Utf8(source).size(), c.written ? 255u : 256u);
    driver->SetText(MsgNameTooLong, "over by %s:");
    driver->Start();
    far2l.AnswerDialogLetters(name, c.radioItem);
    EXPECT_TRUE(driver->Open());
    if (!c.written) {
        // One byte over is one letter to drop, however many bytes it has.
        EXPECT_EQ(Boxes().warnings, 1);
        ExpectRefusedInTheDialog(driver->Spelled(name));
        ASSERT_EQ(far2l.host().messages.size(), 1u);
        ASSERT_EQ(far2l.host().messages[0].lines.size(), 8u);
        EXPECT_EQ(far2l.host().messages[0].lines[2], L"over by 1:");
        EXPECT_EQ(far2l.host().messages[0].lines[3], source);
        EXPECT_TRUE(ListFolder(folder).empty());
        return;
    }
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes(source), ExpectedSource(Utf8(name), "\n"));
    EXPECT_EQ(ReadFileBytes(name + L".h"), ExpectedHeader(Utf8(name), "\n"));
}

INSTANTIATE_TEST_SUITE_P(Bytes, PartLength,
                         testing::Combine(testing::Values(Binding::Far2l),
                                          testing::ValuesIn(std::vector<PartLengthCase>{
                                              {"Cpp255", 251, 0, L"", 4, true},
                                              {"Cpp256", 252, 0, L"", 4, false},
                                              {"C255", 253, 0, L"", 3, true},
                                              {"C256", 254, 0, L"", 3, false},
                                              {"Cyrillic255", 1, 126, L"\u0416", 3, true},
                                              {"Cyrillic256", 2, 126, L"\u0416", 3, false},
                                              {"Cjk255", 1, 84, L"\u65e5", 3, true},
                                              {"Cjk256", 2, 84, L"\u65e5", 3, false},
                                              {"Plane1At255", 1, 63, L"\U0001F600", 3, true},
                                              {"Plane1At256", 2, 63, L"\U0001F600", 3, false}})),
                         BindingCaseName<PartLengthCase>);

// A path may hold PATH_MAX bytes with its NUL: the panel's folder, deep as
// it may be, and the name below it.
TEST_F(Far2lTest, PathOverTheSystemsLimitIsRefused)
{
    // Parts of 200 bytes and a shorter last one leave the same room for
    // "name.cpp" wherever the scratch folder is: a name that fits in a part.
    const size_t room = 250;
    const size_t deepSize = SystemPathLimit() - 1 - 1 - room;
    std::string deep = folder;
    const std::string part(200, 'd');
    while (deep.size() + 1 + part.size() + 2 <= deepSize) {
        deep += "/" + part;
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    deep += "/" + std::string(deepSize - deep.size() - 1, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    host().panelFolder = Utf8Letters(deep);
    std::wstring fits(room - 4, L'f'), over(room - 3, L'o');

    RunLetters(fits, 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes(Utf8Letters(deep) + L"/" + fits + L".cpp"),
              ExpectedSource(Utf8(fits), "\n"));

    driver->ForgetRuns();
    RunLetters(over, 4);
    ASSERT_EQ(FileAndReason().size(), 2u);
    EXPECT_EQ(FileAndReason()[0], over + L".cpp");
    EXPECT_EQ(FileAndReason()[1], Reason(ENAMETOOLONG));
    EXPECT_EQ(ListFolder(Utf8Letters(deep)).size(), 2u);
}

// ---------------------------------------------------------------- files

// The user was asked about the header alone; a source that someone else
// made while the question was open is not overwritten.
TEST_F(Far2lTest, FileThatAppearsDuringTheQuestionIsNotOverwritten)
{
    WriteFileBytes("Foo.h", "my header");
    driver->OnBox([] { WriteFileBytes("Foo.cpp", "theirs"); });
    driver->AnswerBoxes({0});
    Run("Foo", 4);

    ASSERT_EQ(host().messages.size(), 2u);  // the question, then the failure
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "theirs");
    EXPECT_EQ(ReadFileBytes("Foo.h"), "my header");
    const RecordedMessage2l &failure = host().messages[1];
    ASSERT_EQ(failure.lines.size(), 9u);
    EXPECT_EQ(failure.lines[3], L"Foo.cpp");
    EXPECT_EQ(failure.lines[4], Reason(EEXIST));
}

TEST_F(Far2lTest, FilesAgreedToAreReplacedInPlace)
{
    WriteFileBytes("Foo.cpp", std::string(1000, 'x'));
    WriteFileBytes("Foo.h", std::string(1000, 'y'));
    ASSERT_EQ(symlink("Foo.h", "link.h"), 0);
    driver->AnswerBoxes({0});
    Run("link", 4);  // link.cpp is new, link.h the user's link to Foo.h
    ASSERT_EQ(host().messages.size(), 1u);
    EXPECT_EQ(ReadFileBytes("link.cpp"), Source("link"));
    // Truncated and written through the link, as an editor would.
    EXPECT_EQ(ReadFileBytes("Foo.h"), Header("link"));
    struct stat status;
    ASSERT_EQ(lstat("link.h", &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// Run as a plain user: root may write anywhere. As root the case is run
// again as the user nobody (read_only_files_as_plain_user).
TEST_F(Far2lTest, ReadOnlyFolderGetsTheWarningBoxWithTheReason)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only folder; run as nobody";
    ASSERT_TRUE(MakeFolder("locked"));
    ASSERT_EQ(chmod("locked", 0555), 0);
    Run("locked\\Foo", 3);
    ASSERT_EQ(FileAndReason().size(), 2u);
    EXPECT_EQ(FileAndReason()[0], L"locked/Foo.c");
    EXPECT_EQ(FileAndReason()[1], Reason(EACCES));
    EXPECT_TRUE(ListFolder("locked").empty());
    chmod("locked", 0755);
}

// ---------------------------------------------------------------- panel

TEST_F(Far2lTest, FilesLandInThePanelsFolderWithTheCursorOnTheSource)
{
    ASSERT_TRUE(MakeFolder("shown"));
    WriteFileBytes("shown\\Bar.c", "other");
    host().panelFolder = Utf8Letters(folder + "/shown");
    host().topPanelItem = 1;
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"shown"});
    EXPECT_EQ(ReadFileBytes("shown\\Foo.cpp"), Source("Foo"));
    EXPECT_EQ(ReadFileBytes("shown\\Foo.h"), Header("Foo"));

    // Re-read, then the cursor on Foo.cpp: "..", Bar.c, Foo.cpp, Foo.h.
    const std::vector<PanelCall2l> &calls = host().panelCalls;
    auto update = std::find_if(calls.begin(), calls.end(),
                               [](const PanelCall2l &c) { return c.command == FCTL_UPDATEPANEL; });
    ASSERT_NE(update, calls.end());
    EXPECT_EQ(update->param1, 1);  // the selection kept
    ASSERT_FALSE(calls.empty());
    const PanelCall2l &redraw = calls.back();
    EXPECT_EQ(redraw.command, FCTL_REDRAWPANEL);
    ASSERT_TRUE(redraw.param2Given);
    EXPECT_EQ(redraw.currentItem, 2);
    EXPECT_EQ(redraw.topPanelItem, 1);
    for (const PanelCall2l &call : calls)
        EXPECT_EQ(call.panel, ActivePanel());
}

// macOS keeps names decomposed: Café typed makes a file the folder lists as
// "Cafe" and U+0301, and the panel shows that. Here a second link under the
// decomposed name stands for such a file system, made as the panel lists
// the folder; the cursor still lands on the new source.
TEST_F(Far2lTest, CursorFindsTheSourceTheFolderListsDecomposed)
{
    ASSERT_TRUE(MakeFolder("shown"));
    const std::wstring shown = Utf8Letters(folder + "/shown");
    host().panelFolder = shown;
    host().listedAs = [&](const std::wstring &name) {
        std::wstring decomposed = name;
        size_t accent = decomposed.find(L'\u00e9');
        if (accent == std::wstring::npos)
            return name;
        decomposed.replace(accent, 1, L"e\u0301");
        EXPECT_EQ(link(Utf8(shown + L"/" + name).c_str(), Utf8(shown + L"/" + decomposed).c_str()), 0);
        return decomposed;
    };
    RunLetters(L"Caf\u00e9", 4);
    ExpectNoBox();
    ASSERT_EQ(host().panelItems,
              (std::vector<std::wstring>{L"..", L"Cafe\u0301.cpp", L"Cafe\u0301.h"}));
    ASSERT_FALSE(host().panelCalls.empty());
    const PanelCall2l &redraw = host().panelCalls.back();
    EXPECT_EQ(redraw.command, FCTL_REDRAWPANEL);
    ASSERT_TRUE(redraw.param2Given);
    EXPECT_EQ(redraw.currentItem, 1);
}

TEST_F(Far2lTest, NameInASubfolderRedrawsWithoutMovingTheCursor)
{
    ASSERT_TRUE(MakeFolder("sub"));
    Run("sub\\Foo", 3);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("sub\\Foo.c"), Source("sub\\Foo"));
    ASSERT_FALSE(host().panelCalls.empty());
    EXPECT_EQ(host().panelCalls.back().command, FCTL_REDRAWPANEL);
    EXPECT_FALSE(host().panelCalls.back().param2Given);
}

// A leading "~/" is the home, as far2l reads it: the files land in the
// user's home (a folder of the test's own inside it) and hold the name as
// typed; more slashes after it are the home's still ("~//Foo" is no file
// of the root folder). "~" elsewhere is a letter, and "~user" is not
// expanded.
TEST_F(Far2lTest, LeadingTildeSlashIsTheHomeFolder)
{
    const struct passwd *user = getpwuid(geteuid());
    if (!user || access(user->pw_dir, W_OK) != 0)
        GTEST_SKIP() << "no home of the password entry to write in";
    std::string made = std::string(user->pw_dir) + "/quimbral-home-XXXXXX";
    ASSERT_NE(mkdtemp(&made[0]), nullptr);
    std::string leaf = made.substr(made.rfind('/') + 1);
    for (const std::string home : {"~\\", "~\\\\", "~\\\\\\"}) {
        SCOPED_TRACE(home);
        Run(home + leaf + "\\Foo", 4);
        ExpectNoBox();
        EXPECT_EQ(ReadFileBytes(made + "/Foo.cpp"), Source(home + leaf + "\\Foo"));
        EXPECT_EQ(ReadFileBytes(made + "/Foo.h"), Header(home + leaf + "\\Foo"));
        unlink((made + "/Foo.cpp").c_str());
        unlink((made + "/Foo.h").c_str());
        driver->ForgetRuns();
    }
    RemoveTree(made);

    Run("~Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("~Foo.cpp"), Source("~Foo"));
    // "~nobody" is a folder of that name here, which is not there: the
    // question offers to make it, and Enter keeps the name.
    driver->ForgetRuns();
    Run("~nobody\\Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].lines, BoxLines(binding(), {driver->Text(MsgCreateFolderQuestion),
                                                             "~nobody"}));
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"~Foo.cpp", "~Foo.h"}));
}

// A user whose password entry names a home that is not there (nobody's is
// /nonexistent) keeps the kind below $HOME, where far2l keeps its profile
// then. Shown when the tests run as such a user.
TEST_F(Far2lTest, KindIsKeptBelowHomeWhenThePasswordEntrysHomeIsMissingAsPlainUser)
{
    const struct passwd *user = getpwuid(geteuid());
    if (user && access(user->pw_dir, W_OK) == 0)
        GTEST_SKIP() << "the password entry's home is there: run as a plain user without one";
    std::string home = folder + "-home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    std::string previous = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("FARSETTINGS");
    unsetenv("XDG_CONFIG_HOME");
    Run("Foo", 4);
    setenv("HOME", previous.c_str(), 1);
    EXPECT_EQ(ReadFileBytes(home + "/.config/far2l/plugins/quimbral/config.ini"), SettingsText(1));
    RemoveTree(home);
}

struct PanelKindCase {
    const char *what;
    int panelType, plugin;
};

using OtherPanel = BindingCaseTest<PanelKindCase>;

// A plugin's panel names a folder of its own, a tree or info panel none:
// the current folder is in charge, and the panel is left alone.
TEST_P(OtherPanel, LeavesTheCurrentFolderInCharge)
{
    const PanelKindCase &c = TestCase();
    FakeHost2l &host = static_cast<Far2lDriver &>(*driver).host();
    host.panelType = c.panelType;
    host.panelPlugin = c.plugin;
    host.panelFolder = L"/nonexistent/plugin/folder";
    Run("Foo", 4);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), Header("Foo"));
    for (const PanelCall2l &call : host.panelCalls)
        EXPECT_EQ(call.command, FCTL_GETPANELINFO) << "command " << call.command;
}

INSTANTIATE_TEST_SUITE_P(Kinds, OtherPanel,
                         testing::Combine(testing::Values(Binding::Far2l),
                                          testing::ValuesIn(std::vector<PanelKindCase>{
                                              {"PluginPanel", PTYPE_FILEPANEL, 1},
                                              {"TreePanel", PTYPE_TREEPANEL, 0},
                                              {"InfoPanel", PTYPE_INFOPANEL, 0},
                                              {"QuickView", PTYPE_QVIEWPANEL, 0}})),
                         BindingCaseName<PanelKindCase>);

struct NameHistoryCase {
    const char *what;
    const char *typed;        // first
    const char *afterRefusal;  // then, when the first is refused; null: Esc
    std::vector<std::wstring> kept;
};

using NameHistory = BindingCaseTest<NameHistoryCase>;

// far2l would keep every name tried in the field's history, a refused one
// too; only the name the dialog closed with is kept, as typed.
TEST_P(NameHistory, KeepsOnlyTheNameTheDialogClosedWith)
{
    const NameHistoryCase &c = TestCase();
    if (c.afterRefusal)
        driver->AnswerDialogAfterRefusal(c.afterRefusal, 4);
    Run(c.typed, 4);

    FakeHost2l &host = static_cast<Far2lDriver &>(*driver).host();
    ASSERT_EQ(host.dialogs.size(), 1u);
    std::vector<std::pair<int, std::wstring>> kept;
    for (const std::wstring &name : c.kept)
        kept.emplace_back(1, name);
    EXPECT_EQ(host.dialogs[0].historyAdded, kept);
    EXPECT_TRUE(host.misuses.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, NameHistory,
                         testing::Combine(testing::Values(Binding::Far2l),
                                          testing::ValuesIn(std::vector<NameHistoryCase>{
                                              {"Taken", "Foo", nullptr, {L"Foo"}},
                                              {"TypedSuffixKept", "Foo.cpp", nullptr, {L"Foo.cpp"}},
                                              {"MendedAfterARefusal", "  ", "Bar", {L"Bar"}},
                                              {"EscAfterARefusal", "  ", nullptr, {}}})),
                         BindingCaseName<NameHistoryCase>);
