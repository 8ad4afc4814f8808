// The create-module command in this process, through a host made by the
// test, against real files and Wine's registry.
#include <windows.h>

#include <string.h>

#include "fake_host.h"
#include "module/create_module.h"
#include "plugin/host.h"
#include "registry.h"
#include "scratch.h"
#include "settings/settings_store.h"
#include "skeleton.h"

static const int Module = 7;

class CommandTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        root = TestRootKey();
        DeleteKeyTree(root);
        ResetFakeHost();
        HostStartupInfo = MakeStartupInfo(Module, root.c_str());
        ASSERT_TRUE(SetSettingsRootKey(root.c_str()));
        pluginKey = root + "\\quimbral";
    }
    void TearDown() override
    {
        DeleteKeyTree(root);
        ScratchTest::TearDown();
    }

    void StoreKind(DWORD kind)
    {
        StoreRawValue(pluginKey, "ModuleType", REG_DWORD, DwordBytes(kind));
    }
    // The stored kind, or -1 when there is none.
    int StoredKind() { return LoadStoredKind(pluginKey); }

    std::string root;
    std::string pluginKey;
};

static std::string Text(int id)
{
    return FakeText(Module, id);
}

struct ItemShape {
    int type, x1, y1, x2, y2, focus;
    DWORD flags;
    int textId;  // -1: the empty literal
};

static const ItemShape DialogShape[] = {
    {DI_DOUBLEBOX, 0, 0, 50, 6, 0, 0, 5},
    {DI_EDIT, 2, 1, 48, 0, 1, DIF_HISTORY | DIF_USELASTHISTORY, -1},
    {DI_SINGLEBOX, 2, 3, 35, 5, 0, 0, 7},
    {DI_RADIOBUTTON, 4, 4, 0, 0, 0, DIF_GROUP, 8},
    {DI_RADIOBUTTON, 14, 4, 0, 0, 0, 0, 9},
};

struct StoredKindCase {
    int stored;  // -1: nothing stored
    int cSelected, cppSelected;
};

class DialogForStoredKind : public CommandTest, public testing::WithParamInterface<StoredKindCase> {};

TEST_P(DialogForStoredKind, PassesTheFiveItemsExactly)
{
    const StoredKindCase &c = GetParam();
    if (c.stored >= 0)
        StoreKind(c.stored);
    CreateModule();

    FakeHost &host = TheFakeHost();
    ASSERT_EQ(host.dialogs.size(), 1u);
    const RecordedDialog &dialog = host.dialogs[0];
    EXPECT_EQ(dialog.moduleNumber, Module);
    EXPECT_EQ(dialog.x1, -1);
    EXPECT_EQ(dialog.y1, -1);
    EXPECT_EQ(dialog.x2, 50);
    EXPECT_EQ(dialog.y2, 6);
    EXPECT_EQ(dialog.helpTopic, "Contents");
    ASSERT_EQ(dialog.count, 5);
    for (int i = 0; i < 5; ++i) {
        const FarDialogItem &item = dialog.items[i];
        const ItemShape &shape = DialogShape[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(item.Type, shape.type);
        EXPECT_EQ(item.X1, shape.x1);
        EXPECT_EQ(item.Y1, shape.y1);
        EXPECT_EQ(item.X2, shape.x2);
        EXPECT_EQ(item.Y2, shape.y2);
        EXPECT_EQ(item.Focus, shape.focus);
        EXPECT_EQ(item.Flags, shape.flags);
        EXPECT_EQ(item.DefaultButton, 0);
        EXPECT_EQ(std::string(item.Data), shape.textId < 0 ? "" : Text(shape.textId));
    }
    EXPECT_EQ(dialog.history, "quimbral_LastModuleName");
    EXPECT_EQ(dialog.items[0].Selected, 0);
    EXPECT_EQ(dialog.items[2].Selected, 0);
    EXPECT_EQ(dialog.items[3].Selected, c.cSelected);
    EXPECT_EQ(dialog.items[4].Selected, c.cppSelected);
    for (const auto &request : host.textRequests)
        EXPECT_EQ(request.first, Module);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogForStoredKind,
                         testing::Values(StoredKindCase{-1, 1, 0}, StoredKindCase{0, 1, 0},
                                         StoredKindCase{1, 0, 1}, StoredKindCase{2, 0, 0}),
                         [](const testing::TestParamInfo<StoredKindCase> &info) {
                             return info.param.stored < 0 ? std::string("Nothing")
                                                          : "Stored" +
                                                                std::to_string(info.param.stored);
                         });

TEST_F(CommandTest, CancelChangesNothing)
{
    StoreKind(2);
    CreateModule();
    EXPECT_EQ(TheFakeHost().dialogs.size(), 1u);
    EXPECT_EQ(StoredKind(), 2);
    EXPECT_TRUE(TheFakeHost().messages.empty());
    EXPECT_TRUE(ListFolder(folder).empty());
}

TEST_F(CommandTest, CancelWithNothingStoredCreatesNoKey)
{
    CreateModule();
    EXPECT_FALSE(KeyExists(pluginKey));
}

struct ConfirmCase {
    const char *what;
    int stored;     // -1: nothing stored
    int radioItem;  // 3 C, 4 C++, 0 unchanged
    const char *name;
    int kind;  // stored afterwards
    const char *sourceName;
    const char *headerName;
};

class Confirm : public CommandTest, public testing::WithParamInterface<ConfirmCase> {};

TEST_P(Confirm, StoresTheKindAndWritesThePair)
{
    const ConfirmCase &c = GetParam();
    if (c.stored >= 0)
        StoreKind(c.stored);
    TheFakeHost().answerDialog = ConfirmDialog(c.name, c.radioItem);
    CreateModule();
    EXPECT_EQ(StoredKind(), c.kind);
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{c.sourceName, c.headerName}));
    EXPECT_EQ(ReadFileBytes(c.sourceName), ExpectedSource(c.name));
    EXPECT_EQ(ReadFileBytes(c.headerName), ExpectedHeader(c.name));
    EXPECT_TRUE(TheFakeHost().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Confirm,
    testing::Values(ConfirmCase{"NothingStoredUnchanged", -1, 0, "Foo", 0, "Foo.c", "Foo.h"},
                    ConfirmCase{"StoredCppUnchanged", 1, 0, "Foo", 1, "Foo.cpp", "Foo.h"},
                    ConfirmCase{"StoredOddUnchanged", 2, 0, "Foo", 1, "Foo.cpp", "Foo.h"},
                    ConfirmCase{"ChooseCpp", 0, 4, "Foo", 1, "Foo.cpp", "Foo.h"},
                    ConfirmCase{"ChooseC", 1, 3, "Bar", 0, "Bar.c", "Bar.h"},
                    ConfirmCase{"EmptyName", -1, 0, "", 0, ".c", ".h"},
                    ConfirmCase{"Directives", -1, 4, "%s%n", 1, "%s%n.cpp", "%s%n.h"}),
    [](const testing::TestParamInfo<ConfirmCase> &info) { return std::string(info.param.what); });

TEST_F(CommandTest, SourceThatCannotBeCreatedShowsTheWarningBoxOnce)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.cpp", nullptr));
    int kindAtBox = -2;
    TheFakeHost().onMessage = [&] { kindAtBox = StoredKind(); };
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    CreateModule();

    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    const RecordedMessage &box = TheFakeHost().messages[0];
    EXPECT_EQ(box.moduleNumber, Module);
    EXPECT_EQ(box.flags, static_cast<DWORD>(FMSG_WARNING | FMSG_LEFTALIGN));
    EXPECT_EQ(box.flags, 0x11u);
    EXPECT_EQ(box.helpTopic, "Contents");
    EXPECT_EQ(box.lines, (std::vector<std::string>{Text(1), Text(3), Text(2), Text(3), Text(3),
                                                   "\x01", Text(4)}));
    EXPECT_EQ(box.buttons, 1);
    // The kind was stored before any file was tried, and stays.
    EXPECT_EQ(kindAtBox, 1);
    EXPECT_EQ(StoredKind(), 1);
    EXPECT_FALSE(FileExists("Foo.h"));
}

TEST_F(CommandTest, HeaderThatCannotBeCreatedKeepsTheSource)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.h", nullptr));
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 3);
    CreateModule();
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[2], Text(2));
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));
}

TEST_F(CommandTest, FullDiskIsReportedLikeACreationFailure)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.h"));
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 3);
    CreateModule();
    // A link to a device is not a file to ask about; the write then fails.
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[2], Text(2));
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));
}

struct ReplaceCase {
    const char *what;
    int answer;
    bool replaced;
};

class ReplaceQuestion : public CommandTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceQuestion, IsAskedBeforeExistingFilesAreTouched)
{
    const ReplaceCase &c = GetParam();
    WriteFileBytes("Foo.cpp", "my source");
    WriteFileBytes("Foo.h", "my header");
    int kindAtQuestion = -2;
    TheFakeHost().onMessage = [&] { kindAtQuestion = StoredKind(); };
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    TheFakeHost().messageAnswers = {c.answer};
    CreateModule();

    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    const RecordedMessage &question = TheFakeHost().messages[0];
    EXPECT_EQ(question.moduleNumber, Module);
    EXPECT_EQ(question.flags, static_cast<DWORD>(FMSG_WARNING));
    EXPECT_EQ(question.helpTopic, "Contents");
    EXPECT_EQ(question.lines, (std::vector<std::string>{Text(5), Text(10), "Foo.cpp", "Foo.h",
                                                        "\x01", Text(11), Text(12)}));
    EXPECT_EQ(question.buttons, 2);
    EXPECT_EQ(kindAtQuestion, 1);
    EXPECT_EQ(StoredKind(), 1);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), c.replaced ? ExpectedSource("Foo") : "my source");
    EXPECT_EQ(ReadFileBytes("Foo.h"), c.replaced ? ExpectedHeader("Foo") : "my header");
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestion,
                         testing::Values(ReplaceCase{"Replace", 0, true},
                                         ReplaceCase{"Cancel", 1, false},
                                         ReplaceCase{"Esc", -1, false}),
                         [](const testing::TestParamInfo<ReplaceCase> &info) {
                             return std::string(info.param.what);
                         });

TEST_F(CommandTest, ReplaceQuestionNamesOnlyTheFilesThatExistAsTyped)
{
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    WriteFileBytes("sub\\Foo.h", "my header");
    TheFakeHost().answerDialog = ConfirmDialog("sub\\Foo", 3);
    TheFakeHost().messageAnswers = {1};
    CreateModule();
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines,
              (std::vector<std::string>{Text(5), Text(10), "sub\\Foo.h", "\x01", Text(11),
                                        Text(12)}));
    EXPECT_FALSE(FileExists("sub\\Foo.c"));
    EXPECT_EQ(ReadFileBytes("sub\\Foo.h"), "my header");
}

TEST_F(CommandTest, FolderWithTheFileNameIsNotAskedAbout)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.cpp", nullptr));
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    CreateModule();
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[0], Text(1));
}

TEST_F(CommandTest, LongTextsAreCutToTheItemData)
{
    TheFakeHost().texts[5] = std::string(600, 't');
    TheFakeHost().texts[8] = std::string(511, 'c');
    CreateModule();
    ASSERT_EQ(TheFakeHost().dialogs.size(), 1u);
    EXPECT_EQ(std::string(TheFakeHost().dialogs[0].items[0].Data), std::string(511, 't'));
    EXPECT_EQ(std::string(TheFakeHost().dialogs[0].items[3].Data), std::string(511, 'c'));
}

TEST_F(CommandTest, NameFillingTheWholeFieldEndsAtItsLastByte)
{
    TheFakeHost().answerDialog = [](FarDialogItem *items, int) {
        memset(items[1].Data, 'n', sizeof(items[1].Data));  // no terminating NUL
        return 1;
    };
    CreateModule();
    // 511 characters and an extension are longer than a path may be: the
    // creation fails and is reported, with nothing read past the field.
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[0], Text(1));
}
