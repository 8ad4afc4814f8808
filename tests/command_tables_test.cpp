// The command's behaviour tables, run through each build's DLL: the dialog
// items as the host receives them, the kinds, the replace question and the
// warning box. Where the builds differ by their host's interface, each
// build's own form is asserted.
#include <windows.h>

#include "driver_test.h"
#include "scratch.h"
#include "skeleton.h"

// DI_* and DIF_* values, alike in both interfaces; the 3.x flags are 64-bit.
enum { DoubleBox = 3, SingleBox = 2, Edit = 4, RadioButton = 9 };
const unsigned long long Group = 0x400, History = 0x40000, UseLastHistory = 0x200000;
const unsigned long long Far3Focus = 0x200000000ULL;

struct ItemShape {
    int type, x1, y1, x2, y2;
    bool focus;
    unsigned long long flags;  // without the 3.x focus flag
    int textId;                // -1: the empty literal
};

static const ItemShape DialogShape[] = {
    {DoubleBox, 0, 0, 50, 6, false, 0, 5},
    {Edit, 2, 1, 48, 0, true, History | UseLastHistory, -1},
    {SingleBox, 2, 3, 35, 5, false, 0, 7},
    {RadioButton, 4, 4, 0, 0, false, Group, 8},
    {RadioButton, 14, 4, 0, 0, false, 0, 9},
};

struct StoredKindCase {
    const char *what;
    int stored;  // -1: nothing stored
    int cSelected, cppSelected;
};

using DialogForStoredKind = BindingCaseTest<StoredKindCase>;

TEST_P(DialogForStoredKind, PassesTheFiveItemsExactly)
{
    const StoredKindCase &c = TestCase();
    if (c.stored >= 0)
        driver->StoreKind(c.stored);
    driver->Start();
    EXPECT_TRUE(driver->Open());

    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    EXPECT_TRUE(dialog.fromThisPlugin);
    EXPECT_EQ(dialog.x1, -1);
    EXPECT_EQ(dialog.y1, -1);
    // The 1.x host draws the table clipped by a column and a row, and the
    // 1.x build keeps it so; the 3.x dialog is as large as its frame.
    EXPECT_EQ(dialog.x2, binding() == Binding::Far1 ? 50 : 51);
    EXPECT_EQ(dialog.y2, binding() == Binding::Far1 ? 6 : 7);
    EXPECT_EQ(dialog.helpTopic, "Contents");
    ASSERT_EQ(dialog.items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const ShownItem &item = dialog.items[i];
        const ItemShape &shape = DialogShape[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(item.type, shape.type);
        EXPECT_EQ(item.x1, shape.x1);
        EXPECT_EQ(item.y1, shape.y1);
        EXPECT_EQ(item.x2, shape.x2);
        EXPECT_EQ(item.y2, shape.y2);
        EXPECT_EQ(item.focus, shape.focus);
        EXPECT_FALSE(item.defaultButton);
        // 3.x: focus is a flag above 32 bits; 1.x: a field of its own.
        EXPECT_EQ(item.flags, shape.flags | (binding() == Binding::Far3 && shape.focus ? Far3Focus : 0));
        EXPECT_EQ(item.text, shape.textId < 0 ? "" : driver->Text(shape.textId));
        // 3.x: the history name has a field of its own; 1.x shares the union.
        if (binding() == Binding::Far3 && i != 1) {
            EXPECT_EQ(item.history, "");
        }
    }
    EXPECT_EQ(dialog.items[1].history, "quimbral_LastModuleName");
    if (binding() == Binding::Far3) {
        EXPECT_EQ(dialog.items[1].selected, 0);
    }
    EXPECT_EQ(dialog.items[0].selected, 0);
    EXPECT_EQ(dialog.items[2].selected, 0);
    EXPECT_EQ(dialog.items[3].selected, c.cSelected);
    EXPECT_EQ(dialog.items[4].selected, c.cppSelected);
    EXPECT_TRUE(driver->TextsAskedAsThisPlugin());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogForStoredKind,
                         BindingsWith(std::vector<StoredKindCase>{{"Nothing", -1, 1, 0},
                                                                  {"Stored0", 0, 1, 0},
                                                                  {"Stored1", 1, 0, 1},
                                                                  {"Stored2", 2, 0, 0}}),
                         BindingCaseName<StoredKindCase>);

using Command = BindingTest;

TEST_P(Command, CancelChangesNothing)
{
    driver->StoreKind(2);
    driver->Start();
    EXPECT_TRUE(driver->Open());
    EXPECT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->StoredKind(), 2);
    ExpectNoBox();
    EXPECT_TRUE(ListFolder(folder).empty());
}

TEST_P(Command, CancelWithNothingStoredStoresNothing)
{
    driver->Start();
    EXPECT_TRUE(driver->Open());
    EXPECT_EQ(driver->StoredKind(), -1);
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

using Confirm = BindingCaseTest<ConfirmCase>;

TEST_P(Confirm, StoresTheKindAndWritesThePair)
{
    const ConfirmCase &c = TestCase();
    if (c.stored >= 0)
        driver->StoreKind(c.stored);
    Run(c.name, c.radioItem);
    EXPECT_EQ(driver->StoredKind(), c.kind);
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{c.sourceName, c.headerName}));
    EXPECT_EQ(ReadFileBytes(c.sourceName), Source(c.name));
    EXPECT_EQ(ReadFileBytes(c.headerName), Header(c.name));
    ExpectNoBox();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Confirm,
    BindingsWith(std::vector<ConfirmCase>{
        {"NothingStoredUnchanged", -1, 0, "Foo", 0, "Foo.c", "Foo.h"},
        {"StoredCppUnchanged", 1, 0, "Foo", 1, "Foo.cpp", "Foo.h"},
        {"StoredOddUnchanged", 2, 0, "Foo", 1, "Foo.cpp", "Foo.h"},
        {"ChooseCpp", 0, 4, "Foo", 1, "Foo.cpp", "Foo.h"},
        {"ChooseC", 1, 3, "Bar", 0, "Bar.c", "Bar.h"},
        {"EmptyName", -1, 0, "", 0, ".c", ".h"},
        {"Directives", -1, 4, "%s%n", 1, "%s%n.cpp", "%s%n.h"},
        // OEM bytes of the Russian "Модуль": the 3.x build writes UTF-8.
        {"Cyrillic", -1, 3, "\x8c\xae\xa4\xe3\xab\xec", 0, "\x8c\xae\xa4\xe3\xab\xec.c",
         "\x8c\xae\xa4\xe3\xab\xec.h"}}),
    BindingCaseName<ConfirmCase>);

TEST_P(Command, SourceThatCannotBeCreatedShowsTheWarningBoxOnce)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.cpp", nullptr));
    int kindAtBox = -2;
    driver->OnBox([&] { kindAtBox = driver->StoredKind(); });
    Run("Foo", 4);

    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox box = driver->Boxes()[0];
    EXPECT_TRUE(IsWarningBox(*driver, box));
    EXPECT_TRUE(box.warning);
    EXPECT_TRUE(box.leftAligned);
    // The 3.x box names the file and adds the system's reason
    // (FMSG_ERRORTYPE): a folder is in the way.
    if (binding() == Binding::Far1) {
        EXPECT_EQ(box.flags, 0x11u);
        EXPECT_EQ(box.lines, BoxLines(binding(), {driver->Text(3), driver->Text(2),
                                                 driver->Text(3), driver->Text(3)}));
    } else {
        EXPECT_EQ(box.flags, 0xBu);
        EXPECT_EQ(box.lines, FailureLines(*driver, 2, folder + "\\Foo.cpp"));
        EXPECT_EQ(box.systemError, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    }
    // The kind was stored before any file was tried, and stays.
    EXPECT_EQ(kindAtBox, 1);
    EXPECT_EQ(driver->StoredKind(), 1);
    EXPECT_FALSE(FileExists("Foo.h"));
}

TEST_P(Command, HeaderThatCannotBeCreatedKeepsTheSource)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.h", nullptr));
    Run("Foo", 3);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes()[0]));
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));
}

TEST_P(Command, FullDiskIsReportedLikeACreationFailure)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.h"));
    Run("Foo", 3);
    // A link to a device is not a file to ask about; the write then fails.
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes()[0]));
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));
}

struct ReplaceCase {
    const char *what;
    int answer;
    bool replaced;
};

using ReplaceQuestion = BindingCaseTest<ReplaceCase>;

TEST_P(ReplaceQuestion, IsAskedBeforeExistingFilesAreTouched)
{
    const ReplaceCase &c = TestCase();
    WriteFileBytes("Foo.cpp", "my source");
    WriteFileBytes("Foo.h", "my header");
    int kindAtQuestion = -2;
    driver->OnBox([&] { kindAtQuestion = driver->StoredKind(); });
    driver->AnswerBoxes({c.answer});
    Run("Foo", 4);

    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox question = driver->Boxes()[0];
    EXPECT_TRUE(question.fromThisPlugin);
    EXPECT_EQ(question.flags, QuestionFlags(binding()));
    EXPECT_EQ(question.flags, 0x1u);
    EXPECT_EQ(question.helpTopic, "Contents");
    EXPECT_EQ(question.title, driver->Text(5));
    EXPECT_EQ(question.lines, BoxLines(binding(), {driver->Text(10), "Foo.cpp", "Foo.h"}));
    EXPECT_EQ(question.buttons, (std::vector<std::string>{driver->Text(11), driver->Text(12)}));
    EXPECT_EQ(kindAtQuestion, 1);
    EXPECT_EQ(driver->StoredKind(), 1);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), c.replaced ? ExpectedSource("Foo") : "my source");
    EXPECT_EQ(ReadFileBytes("Foo.h"), c.replaced ? ExpectedHeader("Foo") : "my header");
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestion,
                         BindingsWith(std::vector<ReplaceCase>{
                             {"Replace", 0, true}, {"Cancel", 1, false}, {"Esc", -1, false}}),
                         BindingCaseName<ReplaceCase>);

TEST_P(Command, ReplaceQuestionNamesOnlyTheFilesThatExistAsTyped)
{
    ASSERT_TRUE(CreateDirectoryA("sub", nullptr));
    WriteFileBytes("sub\\Foo.h", "my header");
    driver->AnswerBoxes({1});
    Run("sub\\Foo", 3);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox question = driver->Boxes()[0];
    EXPECT_EQ(question.title, driver->Text(5));
    EXPECT_EQ(question.lines, BoxLines(binding(), {driver->Text(10), "sub\\Foo.h"}));
    EXPECT_EQ(question.buttons, (std::vector<std::string>{driver->Text(11), driver->Text(12)}));
    EXPECT_FALSE(FileExists("sub\\Foo.c"));
    EXPECT_EQ(ReadFileBytes("sub\\Foo.h"), "my header");
}

TEST_P(Command, FolderWithTheFileNameIsNotAskedAbout)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.cpp", nullptr));
    Run("Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].title, driver->Text(1));
}

INSTANTIATE_TEST_SUITE_P(Builds, Command, testing::ValuesIn(BuiltBindings()), BindingTestName);
