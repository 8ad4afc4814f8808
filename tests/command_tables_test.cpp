// The command's behaviour tables, run through each build's DLL: the dialog
// items as the host receives them, the kinds, the replace question and the
// warning box. Where the builds differ by their host's interface, each
// build's own form is asserted. The Windows trees run it through the 1.x and
// 3.x builds under Wine, the native tree through the far2l build.
#include <errno.h>
#include <string.h>

#include "driver_test.h"
#include "module/messages.h"
#include "scratch.h"
#include "skeleton.h"

// DI_* and DIF_* values, alike in every interface; the 3.x flags are 64-bit.
enum { Text = 0, DoubleBox = 3, SingleBox = 2, Edit = 4, RadioButton = 9 };
const unsigned long long Group = 0x400, History = 0x40000, UseLastHistory = 0x200000;
const unsigned long long Far3Focus = 0x200000000ULL;
// far2l would add the name to its history before the plugin may refuse it:
// the plugin adds it itself, once the close is allowed.
const unsigned long long Far2lManualAddHistory = 0x8000;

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
    // The native builds' line that names the files the dialog would make.
    {Text, 2, 2, 48, 2, false, 0, -1},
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
    // 1.x build keeps it so; the 3.x and far2l dialogs are as large as their
    // frame.
    EXPECT_EQ(dialog.x2, binding() == Binding::Far1 ? 50 : 51);
    EXPECT_EQ(dialog.y2, binding() == Binding::Far1 ? 6 : 7);
    EXPECT_EQ(dialog.helpTopic, "Contents");
    const size_t count = binding() == Binding::Far1 ? 5 : 6;
    ASSERT_EQ(dialog.items.size(), count);
    for (size_t i = 0; i < count; ++i) {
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
        unsigned long long own = binding() == Binding::Far3 && shape.focus ? Far3Focus
                                 : binding() == Binding::Far2l && (shape.flags & History)
                                     ? Far2lManualAddHistory
                                     : 0;
        EXPECT_EQ(item.flags, shape.flags | own);
        EXPECT_EQ(item.text, shape.textId < 0 ? "" : driver->Text(shape.textId));
        // 3.x: the history name has a field of its own; 1.x shares the union.
        if (binding() == Binding::Far3 && i != 1u) {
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
        {"Directives", -1, 4, "%s%n", 1, "%s%n.cpp", "%s%n.h"},
        // OEM bytes of the Russian "Модуль": the 3.x build writes UTF-8.
        {"Cyrillic", -1, 3, "\x8c\xae\xa4\xe3\xab\xec", 0, "\x8c\xae\xa4\xe3\xab\xec.c",
         "\x8c\xae\xa4\xe3\xab\xec.h"}}),
    BindingCaseName<ConfirmCase>);

struct TypedSuffixCase {
    const char *what;
    int radioItem;           // 3 C, 4 C++
    const char *name;        // as typed
    const char *moduleName;  // what the native builds take it for
};

using TypedSuffix = BindingCaseTest<TypedSuffixCase>;

// A name typed with the kind's own suffix is the module without it in the
// native builds; the 1.x build takes it as typed and adds the suffix.
TEST_P(TypedSuffix, IsNotDoubledInTheNativeBuilds)
{
    const TypedSuffixCase &c = TestCase();
    ASSERT_TRUE(MakeFolder("sub"));
    Run(c.name, c.radioItem);
    ExpectNoBox();
    std::string module = binding() == Binding::Far1 ? c.name : c.moduleName;
    std::string source = module + (c.radioItem == 3 ? ".c" : ".cpp");
    EXPECT_EQ(ReadFileBytes(source), Source(module)) << source;
    EXPECT_EQ(ReadFileBytes(module + ".h"), Header(module));
}

INSTANTIATE_TEST_SUITE_P(Names, TypedSuffix,
                         BindingsWith(std::vector<TypedSuffixCase>{
                             {"Source", 4, "Foo.cpp", "Foo"},
                             {"Header", 4, "Foo.h", "Foo"},
                             {"OtherCase", 4, "Foo.CPP", "Foo"},
                             {"CSource", 3, "Foo.c", "Foo"},
                             {"InAFolder", 3, "sub\\Foo.c", "sub\\Foo"},
                             // Not the kind's suffix: a dotted name as typed.
                             {"OtherKind", 3, "Foo.cpp", "Foo.cpp"},
                             {"Dotted", 4, "My.Unit", "My.Unit"},
                             // Nothing before it: a name of its own.
                             {"OnlyTheSuffix", 4, ".cpp", ".cpp"},
                         }),
                         BindingCaseName<TypedSuffixCase>);

struct RefusedNameCase {
    const char *what;
    const char *name;
};

using RefusedName = BindingCaseTest<RefusedNameCase>;

// A name that names no module goes the way of a name the system will not
// take: the kind chosen is stored, nothing is written or asked about, and the
// warning box says so. Files such a name would have replaced stay as they are.
TEST_P(RefusedName, WritesNothingAndShowsTheWarningBox)
{
    const RefusedNameCase &c = TestCase();
    ASSERT_TRUE(MakeFolder("sub"));
    for (const char *existing : {".cpp", ".h", "sub\\.cpp", "sub\\.h"})
        WriteFileBytes(existing, "mine");
    driver->StoreKind(0);
    driver->AnswerBoxes({0});
    Run(c.name, 4);

    ExpectOneWarning();
    if (KeepsDialogOpen())
        ExpectRefusedInTheDialog(c.name);
    // Esc left the dialog that stayed open: the kind stays as it was.
    EXPECT_EQ(driver->StoredKind(), KeepsDialogOpen() ? 0 : 1);
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{".cpp", ".h", "sub"}));
    EXPECT_EQ(ListFolder(folder + "\\sub"), (std::vector<std::string>{".cpp", ".h"}));
    for (const char *existing : {".cpp", ".h", "sub\\.cpp", "sub\\.h"})
        EXPECT_EQ(ReadFileBytes(existing), "mine") << existing;
}

static std::vector<RefusedNameCase> RefusedNames()
{
    std::vector<RefusedNameCase> cases = {
        {"Empty", ""},
        {"OnlySpaces", "   "},
        {"FolderOnly", "sub\\"},
        {"OnlySpacesInAFolder", "sub\\  "},
        // "." and ".." name folders: "...cpp" would be a hidden file.
        {"Dot", "."},
        {"DotDot", ".."},
        {"DotDotInAFolder", "sub\\.."},
    };
#ifdef _WIN32
    // Only Windows refuses these: to far2l a colon and a bar are letters.
    cases.push_back({"DriveOnly", "Z:"});
    // The way every such name goes.
    cases.push_back({"NotAFileName", "Foo|Bar"});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedName, BindingsWith(RefusedNames()),
                         BindingCaseName<RefusedNameCase>);

// The builds whose dialog stays open on a refused name: all but 1.x.
static std::vector<Binding> NativeBindings()
{
    return OptionBindings();
}

using KeptOpen = BindingTest;

// A name mended after the refusal is taken: the box came once, over the
// dialog, and the module is written with the kind chosen.
TEST_P(KeptOpen, NameMendedAfterTheRefusalIsWritten)
{
    driver->StoreKind(0);
    driver->AnswerDialogAfterRefusal("Foo", 4);
    Run("  ", 4);

    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].closes,
              (std::vector<DialogClose>{{1, false}, {1, true}}));
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_TRUE(driver->Boxes()[0].overDialog);
    EXPECT_EQ(driver->Boxes()[0].lines, RefusalLines(*driver, MsgNoModuleName, "  "));
    EXPECT_EQ(driver->StoredKind(), 1);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), Header("Foo"));
}

// Esc is never refused, whatever the name; nothing is asked or stored.
TEST_P(KeptOpen, EscClosesWithARefusedName)
{
    driver->Start();
    driver->CancelDialog();
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].closes, (std::vector<DialogClose>{{-1, true}}));
    ExpectNoBox();
    EXPECT_EQ(driver->StoredKind(), -1);
}

struct FilesLineCase {
    const char *what;
    const char *name;      // typed, "\\" between folders
    int radioItem;         // 3 C, 4 C++
    int textId;            // the reason the line gives; -1: it names the files
    const wchar_t *files;  // "\\" between folders
};

using FilesLine = BindingCaseTest<FilesLineCase>;

// The fake hosts' texts are ASCII.
static std::wstring AsciiLetters(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

// The line below the name says what the name and kind would write, as the
// user types and chooses: the two files, or why there are none.
TEST_P(FilesLine, FollowsTheNameAndTheKind)
{
    const FilesLineCase &c = TestCase();
    ASSERT_TRUE(MakeFolder("sub"));
    Run(c.name, c.radioItem);

    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    ASSERT_FALSE(dialog.textsSet.empty());
    for (const auto &set : dialog.textsSet)
        EXPECT_EQ(set.first, 5);
    // Opened empty, the line asks for a name first.
    EXPECT_EQ(dialog.textsSet.front().second, AsciiLetters(driver->Text(MsgNoModuleName)));
    std::wstring line = c.textId < 0 ? driver->PathLetters(c.files)
                                     : AsciiLetters(driver->Text(c.textId));
    EXPECT_EQ(dialog.textsSet.back().second, line);
}

static std::vector<FilesLineCase> FilesLines()
{
    std::vector<FilesLineCase> cases = {
        {"Cpp", "Foo", 4, -1, L"\u2192 Foo.cpp, Foo.h"},
        {"C", "Foo", 3, -1, L"\u2192 Foo.c, Foo.h"},
        {"InAFolder", "sub\\Foo", 3, -1, L"\u2192 sub\\Foo.c, sub\\Foo.h"},
        {"TypedSuffix", "Foo.cpp", 4, -1, L"\u2192 Foo.cpp, Foo.h"},
        {"OnlySpaces", "  ", 4, MsgNoModuleName, L""},
    };
#ifdef _WIN32
    cases.push_back({"Wildcards", "F*o", 4, MsgRefusedLetters, L""});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, FilesLine,
                         testing::Combine(testing::ValuesIn(NativeBindings()),
                                          testing::ValuesIn(FilesLines())),
                         BindingCaseName<FilesLineCase>);

struct MissingFolderCase {
    const char *what;
    int answer;  // the question's button: 0 keeps the name, 1 makes the folder; -1 Esc
    bool made;
};

using MissingFolder = BindingCaseTest<MissingFolderCase>;

// A name in folders that are not there: the native builds offer to make
// them all, Enter keeping the name; the 1.x build keeps its failure box.
TEST_P(MissingFolder, IsMadeOnlyWhenTheUserSaysSo)
{
    const MissingFolderCase &c = TestCase();
    driver->AnswerBoxes({c.answer});
    Run("nowhere\\deeper\\Foo", 4);

    if (!KeepsDialogOpen()) {
        ExpectOneWarning();
        EXPECT_TRUE(ListFolder(folder).empty());
        return;
    }
    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox question = driver->Boxes()[0];
    EXPECT_TRUE(question.overDialog);
    EXPECT_EQ(question.flags, QuestionFlags(binding()));
    EXPECT_EQ(question.title, driver->Text(MsgDialogTitle));
    EXPECT_EQ(question.lines,
              BoxLines(binding(), {driver->Text(MsgCreateFolderQuestion), "nowhere\\deeper"}));
    EXPECT_EQ(question.buttons, (std::vector<std::string>{driver->Text(MsgCancelButton),
                                                          driver->Text(MsgCreateFolderButton)}));
    if (!c.made) {
        ExpectRefusedInTheDialog("nowhere\\deeper\\Foo");
        EXPECT_TRUE(ListFolder(folder).empty());
        EXPECT_EQ(driver->StoredKind(), -1);
        return;
    }
    EXPECT_EQ(driver->Dialogs()[0].closes, (std::vector<DialogClose>{{1, true}}));
    EXPECT_EQ(ReadFileBytes("nowhere\\deeper\\Foo.cpp"), Source("nowhere\\deeper\\Foo"));
    EXPECT_EQ(ReadFileBytes("nowhere\\deeper\\Foo.h"), Header("nowhere\\deeper\\Foo"));
    EXPECT_EQ(driver->StoredKind(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingFolder,
                         BindingsWith(std::vector<MissingFolderCase>{
                             {"Create", 1, true}, {"Keep", 0, false}, {"Esc", -1, false}}),
                         BindingCaseName<MissingFolderCase>);

// A folder that cannot be made, here because a file took its name while
// the question was open, says so and why; the dialog stays open.
TEST_P(KeptOpen, FolderThatCannotBeMadeIsReported)
{
    driver->OnBox([] { WriteFileBytes("nowhere", "theirs"); });
    driver->AnswerBoxes({1});
    Run("nowhere\\Foo", 4);

    ASSERT_EQ(driver->Boxes().size(), 2u);
    const ShownBox failure = driver->Boxes()[1];
    EXPECT_TRUE(IsWarningBox(*driver, failure));
    EXPECT_TRUE(failure.overDialog);
    if (binding() == Binding::Far3) {
        EXPECT_EQ(failure.lines, Far3FailureLines(*driver, MsgFolderNotMade, "nowhere"));
        EXPECT_EQ(failure.systemError, 183u);  // ERROR_ALREADY_EXISTS
    } else {
        std::string filler = driver->Text(MsgFillerLine);
        EXPECT_EQ(failure.lines, BoxLines(binding(), {filler, driver->Text(MsgFolderNotMade),
                                                      "nowhere", strerror(EEXIST), filler,
                                                      filler}));
    }
    ExpectRefusedInTheDialog("nowhere\\Foo");
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"nowhere"});
    EXPECT_EQ(ReadFileBytes("nowhere"), "theirs");
}

INSTANTIATE_TEST_SUITE_P(Builds, KeptOpen, testing::ValuesIn(NativeBindings()), BindingTestName);

// Windows' path limit; far2l's, in bytes of UTF-8 and 255 to a part, has
// rows of its own (far2l_test.cpp).
#ifdef _WIN32

struct PathLimitCase {
    const char *what;
    int radioItem;       // 3 C, 4 C++
    int climbedLetters;  // of the folder that ".." leaves again
    bool written;
};

using PathLimit = BindingCaseTest<PathLimitCase>;

// The longer of the module's file names, counted as typed, must stay below
// the path limit of 260 characters. ".." brings the files back to a short
// path, so nothing else stops a name at the limit on its way to the disk.
TEST_P(PathLimit, FileNameOneUnderIsWrittenAndAtItRefused)
{
    const PathLimitCase &c = TestCase();
    ASSERT_TRUE(MakeFolder("sub"));
    const std::string leaf(100, 'q');
    const std::string name = "sub\\" + std::string(c.climbedLetters, 'p') + "\\..\\" + leaf;
    const std::string source = "sub\\" + leaf + (c.radioItem == 3 ? ".c" : ".cpp");
    const std::string header = "sub\\" + leaf + ".h";
    const size_t longer = name.size() + (c.radioItem == 3 ? 2 : 4);
    ASSERT_EQ(longer, c.written ? 259u : 260u);
    Run(name, c.radioItem);

    const int kind = c.radioItem == 3 ? 0 : 1;
    EXPECT_EQ(driver->StoredKind(), !c.written && KeepsDialogOpen() ? -1 : kind);
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"sub"});
    if (!c.written) {
        ExpectOneWarning();
        if (KeepsDialogOpen())
            ExpectRefusedInTheDialog(name);
        EXPECT_TRUE(ListFolder(folder + "\\sub").empty());
        return;
    }
    ExpectNoBox();
    EXPECT_EQ(ListFolder(folder + "\\sub"),
              (std::vector<std::string>{source.substr(4), header.substr(4)}));
    EXPECT_EQ(ReadFileBytes(source), Source(name));
    EXPECT_EQ(ReadFileBytes(header), Header(name));
}

INSTANTIATE_TEST_SUITE_P(Edges, PathLimit,
                         BindingsWith(std::vector<PathLimitCase>{
                             {"CppOneUnder", 4, 147, true},
                             {"CppAtTheLimit", 4, 148, false},
                             {"COneUnder", 3, 149, true},
                             {"CAtTheLimit", 3, 150, false}}),
                         BindingCaseName<PathLimitCase>);
#endif

// The panel's folder, where bare names land, against the longest path the
// build's file calls take: MAX_PATH letters with the NUL on Windows, PATH_MAX
// bytes on far2l. Its spelling is padded with "\\." (and "\\..\\panel")
// to the row's length, so that on disk it is the short folder "panel", and
// only the spelling the host gives stands at the limit.
enum Landing { Refused, InThePanel, Elsewhere };

struct PanelFolderCase {
    const char *what;
    int beyondLimit;  // the folder's letters less the limit's
    bool fullPath;    // the name is a full path to "elsewhere"
    Landing windows, far2l;
};

using PanelFolderLimit = BindingCaseTest<PanelFolderCase>;

// The folder "panel" spelled in exactly letters letters.
static std::string PaddedPanelFolder(const std::string &scratch, size_t letters)
{
    std::string path = scratch + "\\panel";
    if ((letters - path.size()) % 2)
        path += "\\..\\panel";
    while (path.size() < letters)
        path += "\\.";
    return path;
}

// A folder the build cannot use is refused as a name over the limit is, not
// swapped for the current folder; a full path needs no folder and is written.
TEST_P(PanelFolderLimit, FolderOneUnderIsUsedAndAtItRefused)
{
    const PanelFolderCase &c = TestCase();
    ASSERT_TRUE(MakeFolder("panel"));
    ASSERT_TRUE(MakeFolder("elsewhere"));
    const size_t letters = SystemPathLimit() + c.beyondLimit;
    const std::string panel = PaddedPanelFolder(folder, letters);
    ASSERT_EQ(panel.size(), letters);
    ASSERT_TRUE(driver->SetPanelFolder(panel));
    const std::string name = c.fullPath ? folder + "\\elsewhere\\Foo" : "Foo";
    Run(name, 4);

    const Landing landing = binding() == Binding::Far2l ? c.far2l : c.windows;
    EXPECT_EQ(driver->StoredKind(), landing == Refused ? -1 : 1);
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"elsewhere", "panel"}));
    const std::vector<std::string> pair = {"Foo.cpp", "Foo.h"}, none;
    EXPECT_EQ(ListFolder(folder + "\\panel"), landing == InThePanel ? pair : none);
    EXPECT_EQ(ListFolder(folder + "\\elsewhere"), landing == Elsewhere ? pair : none);
    if (landing == Refused) {
        ExpectOneWarning();
        ExpectRefusedInTheDialog(name);
        ASSERT_EQ(driver->Boxes().size(), 1u);
        // The box of a name over the limit: 3.x names the file in its
        // refusal's own words, far2l with the system's reason.
        EXPECT_EQ(driver->Boxes()[0].lines,
                  binding() == Binding::Far3
                      ? Far3FailureLines(*driver, MsgNoFileName, "Foo.cpp")
                      : FailureLines(*driver, "Foo.cpp", strerror(ENAMETOOLONG)));
        return;
    }
    ExpectNoBox();
    const std::string written = folder + (landing == InThePanel ? "\\panel" : "\\elsewhere");
    EXPECT_EQ(ReadFileBytes(written + "\\Foo.cpp"), Source(name));
    EXPECT_EQ(ReadFileBytes(written + "\\Foo.h"), Header(name));
}

// The bindings whose host gives the panel's folder.
static std::vector<Binding> PanelFolderBindings()
{
    std::vector<Binding> bindings;
    for (Binding binding : BuiltBindings())
        if (binding != Binding::Far1)
            bindings.push_back(binding);
    return bindings;
}

// far2l's limit is of the whole path, which the folder shares with the name:
// one under it, "/Foo.cpp" no longer fits. Far over the limit, the 3.x host's
// record of the folder no longer fits the binding's buffer.
INSTANTIATE_TEST_SUITE_P(
    Edges, PanelFolderLimit,
    testing::Combine(testing::ValuesIn(PanelFolderBindings()),
                     testing::ValuesIn(std::vector<PanelFolderCase>{
                         {"LongestThatTakesTheFileName", -9, false, InThePanel, InThePanel},
                         {"OneUnder", -1, false, InThePanel, Refused},
                         {"AtTheLimit", 0, false, Refused, Refused},
                         {"OneOver", 1, false, Refused, Refused},
                         {"FarOver", 5000, false, Refused, Refused},
                         {"FullPathUnderAFolderAtTheLimit", 0, true, Elsewhere, Elsewhere},
                         {"FullPathUnderAFolderFarOver", 5000, true, Elsewhere, Elsewhere}})),
    BindingCaseName<PanelFolderCase>);

TEST_P(Command, SourceThatCannotBeCreatedShowsTheWarningBoxOnce)
{
    ASSERT_TRUE(MakeFolder("Foo.cpp"));
    int kindAtBox = -2;
    driver->OnBox([&] { kindAtBox = driver->StoredKind(); });
    Run("Foo", 4);

    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox box = driver->Boxes()[0];
    EXPECT_TRUE(IsWarningBox(*driver, box));
    EXPECT_TRUE(box.warning);
    EXPECT_TRUE(box.leftAligned);
    // far2l's box names the file and the reason, the 3.x box the file, and
    // the host adds the system's reason (FMSG_ERRORTYPE): a folder stands
    // there.
    EXPECT_EQ(box.flags, binding() == Binding::Far3 ? 0xBu : 0x11u);
    EXPECT_EQ(box.lines, FailureLines(*driver, "Foo.cpp", strerror(EEXIST)));
    if (binding() == Binding::Far3) {
        EXPECT_EQ(box.systemError, 80u);  // ERROR_FILE_EXISTS
    }
    // The kind was stored before any file was tried, and stays.
    EXPECT_EQ(kindAtBox, 1);
    EXPECT_EQ(driver->StoredKind(), 1);
    EXPECT_FALSE(FileExists("Foo.h"));
}

TEST_P(Command, HeaderThatCannotBeCreatedKeepsTheSource)
{
    ASSERT_TRUE(MakeFolder("Foo.h"));
    Run("Foo", 3);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes()[0]));
    EXPECT_EQ(ReadFileBytes("Foo.c"), Source("Foo"));
}

TEST_P(Command, FullDiskIsReportedLikeACreationFailure)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.h"));
    Run("Foo", 3);
    // A link to a device is not a file to ask about; the write then fails.
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes()[0]));
    EXPECT_EQ(ReadFileBytes("Foo.c"), Source("Foo"));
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
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), c.replaced ? Source("Foo") : "my source");
    EXPECT_EQ(ReadFileBytes("Foo.h"), c.replaced ? Header("Foo") : "my header");
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestion,
                         BindingsWith(std::vector<ReplaceCase>{
                             {"Replace", 0, true}, {"Cancel", 1, false}, {"Esc", -1, false}}),
                         BindingCaseName<ReplaceCase>);

struct ExistingPairCase {
    const char *what;
    bool source, header;
    int textId;  // one file: its own text; two: theirs
    std::vector<std::string> named;
};

using ReplaceWording = BindingCaseTest<ExistingPairCase>;

TEST_P(ReplaceWording, SpeaksOfOneFileOrOfTwo)
{
    const ExistingPairCase &c = TestCase();
    if (c.source)
        WriteFileBytes("Foo.c", "my source");
    if (c.header)
        WriteFileBytes("Foo.h", "my header");
    driver->AnswerBoxes({1});
    Run("Foo", 3);

    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox question = driver->Boxes()[0];
    std::vector<std::string> lines = {driver->Text(c.textId)};
    lines.insert(lines.end(), c.named.begin(), c.named.end());
    EXPECT_EQ(question.lines, BoxLines(binding(), lines));
    EXPECT_NE(driver->Text(14), driver->Text(10));
    EXPECT_EQ(question.buttons, (std::vector<std::string>{driver->Text(11), driver->Text(12)}));
    EXPECT_EQ(ListFolder(folder).size(), c.named.size());
}

INSTANTIATE_TEST_SUITE_P(Files, ReplaceWording,
                         BindingsWith(std::vector<ExistingPairCase>{
                             {"SourceAlone", true, false, 14, {"Foo.c"}},
                             {"HeaderAlone", false, true, 14, {"Foo.h"}},
                             {"Both", true, true, 10, {"Foo.c", "Foo.h"}}}),
                         BindingCaseName<ExistingPairCase>);

TEST_P(Command, ReplaceQuestionNamesOnlyTheFilesThatExistAsTyped)
{
    ASSERT_TRUE(MakeFolder("sub"));
    WriteFileBytes("sub\\Foo.h", "my header");
    driver->AnswerBoxes({1});
    Run("sub\\Foo", 3);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    const ShownBox question = driver->Boxes()[0];
    EXPECT_EQ(question.title, driver->Text(5));
    EXPECT_EQ(question.lines, BoxLines(binding(), {driver->Text(14), "sub\\Foo.h"}));
    EXPECT_EQ(question.buttons, (std::vector<std::string>{driver->Text(11), driver->Text(12)}));
    EXPECT_FALSE(FileExists("sub\\Foo.c"));
    EXPECT_EQ(ReadFileBytes("sub\\Foo.h"), "my header");
}

// Where case does not count (Windows, macOS by default), the module foo is
// the Foo.h there: the question names Foo.h, and one header stays, under
// its own name. Where it counts, foo is a module of its own beside Foo.
using OtherCase = BindingCaseTest<ReplaceCase>;

TEST_P(OtherCase, ModuleIsTheFileOfAnotherCaseThere)
{
    const ReplaceCase &c = TestCase();
    WriteFileBytes("Foo.h", "my header");
    const bool caseCounts = !FileExists("foo.h");
    driver->AnswerBoxes({c.answer});
    Run("foo", 4);

    if (caseCounts) {
        EXPECT_TRUE(driver->Boxes().empty());
        EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.h", "foo.cpp", "foo.h"}));
        EXPECT_EQ(ReadFileBytes("Foo.h"), "my header");
        return;
    }
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].lines, BoxLines(binding(), {driver->Text(14), "Foo.h"}));
    if (c.replaced) {
        EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.h", "foo.cpp"}));
        EXPECT_EQ(ReadFileBytes("Foo.h"), Header("foo"));
    } else {
        EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"Foo.h"});
        EXPECT_EQ(ReadFileBytes("Foo.h"), "my header");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OtherCase,
                         BindingsWith(std::vector<ReplaceCase>{{"Replace", 0, true},
                                                               {"Keep", 1, false}}),
                         BindingCaseName<ReplaceCase>);

// The user was asked about the header alone; a source that someone else made
// while the question was open is not overwritten, and the pair stops there.
TEST_P(Command, FileThatAppearsDuringTheQuestionIsNotOverwritten)
{
    WriteFileBytes("Foo.h", "my header");
    driver->OnBox([] { WriteFileBytes("Foo.cpp", "theirs"); });
    driver->AnswerBoxes({0});
    Run("Foo", 4);

    RunBoxes boxes = Boxes();
    EXPECT_EQ(boxes.questions, 1);
    EXPECT_EQ(boxes.warnings, 1);
    ASSERT_EQ(driver->Boxes().size(), 2u);
    EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes()[1]));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "theirs");
    EXPECT_EQ(ReadFileBytes("Foo.h"), "my header");
}

TEST_P(Command, FolderWithTheFileNameIsNotAskedAbout)
{
    ASSERT_TRUE(MakeFolder("Foo.cpp"));
    Run("Foo", 4);
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].title, driver->Text(1));
}

INSTANTIATE_TEST_SUITE_P(Builds, Command, testing::ValuesIn(BuiltBindings()), BindingTestName);
