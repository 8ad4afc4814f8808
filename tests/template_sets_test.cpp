// Template sets in the builds that have options, 3.x (the DLL under Wine)
// and far2l (the shared object, natively), each through its driver: the
// placeholders, the shipped sets' bytes, "classic" against the built-in
// skeleton, a user's set over a shipped one, the templates that cannot
// serve, the licence in a template, and the Template row of the options
// dialog. The shipped sets are the ones installed beside the plugin in the
// build's plugin folder; the user's own live in a profile of the test's.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>

#ifdef _WIN32
#include <windows.h>

#include "driver_far3.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include "driver_far2l.h"
#endif
#include "driver_test.h"
#include "letters.h"
#include "module/messages.h"
#include "scratch.h"
#include "skeleton.h"

namespace {

// Positions in the options dialog's items: the template list, with its label just before it, and
// the OK button.
enum { TemplateItem = 13, OkItem = 14 };
// The radio items of the kind in the module dialog. The stored kind counts otherwise: choosing
// TypeC stores 0, TypeCpp 1.
enum { TypeC = 3, TypeCpp = 4 };
// The values the "Guard" option is stored with, in the order the guard loops below go through
// them.
enum { GuardNameH = 0, GuardUpperH = 1, GuardPragmaOnce = 2 };

using SetFiles = std::map<std::string, std::string>;

const std::string Rule = "//" + std::string(75, '-');

// The user's own sets below a profile of the test's, beside the fixture of
// one binding (Base: BindingTest, or BindingCaseTest of a table).
template <typename Base>
class WithTemplates : public Base {
protected:
    // Runs the binding's own SetUp first, since the sets' path is built from the scratch folder or
    // the driver's profile, then settles where the user's sets go. No set is made here; a test
    // asks for one with MakeOwnSet.
    void SetUp() override
    {
        Base::SetUp();
        // A failed ASSERT in the base returns from the base's function alone, so without this
        // check the lines below would go on with a folder or driver that may not be there.
        if (this->HasFatalFailure())
            return;
#ifdef _WIN32
        // The 3.x host names its profile folder before it loads a plugin.
        std::string profile = this->folder + "\\profile";
        SetEnvironmentVariableA("FARPROFILE", profile.c_str());
        own = profile + "\\quimbral\\templates";
#else
        own = static_cast<Far2lDriver &>(*this->driver).profile() +
              "/.config/plugins/quimbral/templates";
#endif
    }
    void TearDown() override
    {
#ifdef _WIN32
        // The variable belongs to the process and not to the test, so it would otherwise still
        // point the next test at this one's profile.
        SetEnvironmentVariableA("FARPROFILE", nullptr);
#endif
        Base::TearDown();
    }
    // A set of the user's own, its files' bytes as given.
    void MakeOwnSet(const std::string &set, const SetFiles &files)
    {
        std::string path = own;
        // Makes each parent in turn, as MakeFolder makes one level: "/a/b/c" gives "/a", then
        // "/a/b", and the whole path after the loop. The search starts at the second character,
        // which passes over a leading "/". Results are not checked, because folders that exist
        // already make the call fail too.
        for (size_t at = 0; (at = path.find_first_of("\\/", at + 1)) != std::string::npos;)
            MakeFolder(path.substr(0, at));
        MakeFolder(path);
        MakeFolder(OwnSet(set));
        for (const auto &file : files)
            WriteFileBytes(OwnSet(set) + Separator() + file.first, file.second);
    }
    std::string OwnSet(const std::string &set) const { return own + Separator() + set; }
    // Used for paths below the profile, which the far2l build holds with "/"; names typed in the
    // tests keep "\\" in either build.
    std::string Separator() const { return this->binding() == Binding::Far2l ? "/" : "\\"; }
    void StoreTemplate(const std::string &set)
    {
        this->driver->StoreOption("Template", TextValue(OemLetters(set)));
    }
    void StoreGuard(int guard) { this->driver->StoreOption("Guard", NumberValue(guard)); }
    // Lines with "\n" between them in the build's line ends.
    std::string Ended(const std::string &text) const
    {
        std::string ended;
        // Only "\n" is changed, so the expected texts in the tables can be shared by builds whose
        // line ends differ.
        for (char c : text)
            ended += c == '\n' ? std::string(LineEnd(this->binding())) : std::string(1, c);
        return ended;
    }
    // The name as the files hold it, "\\" between folders in the test's
    // spelling.
    std::string Content(const std::string &name) const { return this->driver->ContentName(name); }
    // The lines that open and close a header guarded in that style, for the
    // module as typed and the guard's macro for its last part.
    std::pair<std::string, std::string> Guard(int style, const std::string &name,
                                              const std::string &upper) const
    {
        // Nothing closes this style, so the second text is empty and leaves no line at the
        // header's end.
        if (style == GuardPragmaOnce)
            return {"#pragma once\n", ""};
        // GuardNameH puts "H" after the whole name, folders included, as in "FooH" for "Foo". The
        // other style takes the macro from the caller, who gives it for the last part alone:
        // "FOO_H" for "sub\\Foo" too.
        std::string macro = style == GuardNameH ? Content(name) + "H" : upper;
        return {"#ifndef " + macro + "\n#define " + macro + "\n", "#endif\n"};
    }
    // The template list of the options dialog, opened and left with Esc.
    std::vector<std::wstring> ListedSets()
    {
        this->driver->Start();
        long long changed = -1;
        EXPECT_TRUE(this->driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
        std::vector<ShownDialog> dialogs = this->driver->Dialogs();
        // Drops what this look at the dialog recorded, so that the caller's later checks on boxes
        // see its own runs only.
        this->driver->ForgetRuns();
        // An index of TemplateItem needs more than TemplateItem items; a shorter dialog gives an
        // empty list here instead of a read past the end.
        if (dialogs.empty() || dialogs.back().items.size() <= TemplateItem)
            return {};
        return dialogs.back().items[TemplateItem].list;
    }
    void ExpectNothingWritten() const
    {
        // Looks at the names in the scratch folder itself. "profile" and "sub" are made by the
        // tests and are taken out first; whatever else is left, such as a half-finished "Foo.c",
        // fails the test and is named in the message.
        std::vector<std::string> left = ListFolder(this->folder);
        left.erase(std::remove(left.begin(), left.end(), "profile"), left.end());
        left.erase(std::remove(left.begin(), left.end(), "sub"), left.end());
        EXPECT_EQ(left, std::vector<std::string>{});
    }

    std::string own;  // the user's sets
};

using Templates = WithTemplates<BindingTest>;
template <typename Case>
using TemplateTable = WithTemplates<BindingCaseTest<Case>>;

// --- the placeholders --------------------------------------------------------------

struct PlaceholderCase {
    // One template text and what it should become. The same text serves as source and header, so a
    // case shows both where the two agree and, as with %FILE%, where they differ.
    const char *what;
    std::string name;  // typed, "\\" between folders
    int guard;
    std::string text;      // cpp.source and cpp.header alike
    // What the source holds, "@" for the name as the files hold it.
    std::string source, header;
};

using Placeholders = TemplateTable<PlaceholderCase>;

// "%YEAR% %DATE%" filled in for today.
std::string Dated()
{
    return LocalToday(true) + " " + LocalToday(false) + "\n";
}

// Replaces each "@", so a case's expected text cannot hold a literal one. With "@H" and the name
// "Foo" the result is "FooH".
std::string WithName(const std::string &text, const std::string &name)
{
    std::string out;
    for (char c : text)
        out += c == '@' ? name : std::string(1, c);
    return out;
}

// Writes one set whose two files hold the case's text, runs the plugin on it, and compares both
// files whole. The expected text gets the name first and the line ends last, so the name goes
// through Ended as well.
TEST_P(Placeholders, AreFilledOnceLeftToRight)
{
    const PlaceholderCase &c = TestCase();
    MakeOwnSet("mine", {{"cpp.source", c.text}, {"cpp.header", c.text}});
    StoreTemplate("mine");
    StoreGuard(c.guard);
    ASSERT_TRUE(MakeFolder("sub"));
    Run(c.name, TypeCpp);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes(c.name + ".cpp"), Ended(WithName(c.source, Content(c.name))));
    EXPECT_EQ(ReadFileBytes(c.name + ".h"), Ended(WithName(c.header, Content(c.name))));
}

// Each row is the typed name, guard style, template, then source and header. "3d-view" shows both
// rules for %CLASS%: "-" becomes "_", and a leading digit gets a "_" before it. In "100%%
// %%NAME%%" each pair gives one "%", so "%NAME%" is left as plain text. "a\r\nb\rc" counts CR LF
// and a lone CR as line ends and gains the last one it lacks, while the empty template stays empty
// and gains none.
INSTANTIATE_TEST_SUITE_P(
    Templates, Placeholders,
    OptionBindingsWith<PlaceholderCase>({
        {"Module", "sub\\Foo", GuardNameH, "%MODULE%\n", "@\n", "@\n"},
        {"Name", "sub\\Foo", GuardNameH, "%NAME%\n", "Foo\n", "Foo\n"},
        {"Class", "sub\\my.unit", GuardNameH, "%CLASS%\n", "my_unit\n", "my_unit\n"},
        {"ClassOfALeadingDigit", "3d-view", GuardNameH, "%CLASS%\n", "_3d_view\n", "_3d_view\n"},
        {"SourceAndHeader", "sub\\Foo", GuardNameH, "%SOURCE% %HEADER%\n", "Foo.cpp Foo.h\n",
         "Foo.cpp Foo.h\n"},
        {"File", "sub\\Foo", GuardNameH, "%FILE%\n", "Foo.cpp\n", "Foo.h\n"},
        {"Include", "sub\\Foo", GuardNameH, "%INCLUDE%\n", "@.h\n", "@.h\n"},
        {"GuardNameH", "sub\\Foo", GuardNameH, "%GUARD%\n", "@H\n", "@H\n"},
        {"GuardUpperH", "sub\\my.unit", GuardUpperH, "%GUARD%\n", "MY_UNIT_H\n", "MY_UNIT_H\n"},
        {"GuardOfPragmaOnceIsEmpty", "Foo", GuardPragmaOnce, "[%GUARD%]\n", "[]\n", "[]\n"},
        {"GuardLines", "Foo", GuardUpperH, "%GUARD_OPEN%\nx\n%GUARD_CLOSE%\n",
         "#ifndef FOO_H\n#define FOO_H\nx\n#endif\n", "#ifndef FOO_H\n#define FOO_H\nx\n#endif\n"},
        // Alone on its line and filled with nothing, its line goes too.
        {"PragmaOnceLines", "Foo", GuardPragmaOnce, "%GUARD_OPEN%\nx\n%GUARD_CLOSE%\n",
         "#pragma once\nx\n", "#pragma once\nx\n"},
        {"EmptyCloseInALineStays", "Foo", GuardPragmaOnce, "x %GUARD_CLOSE%\n", "x \n", "x \n"},
        {"NoLicenceLineGoes", "Foo", GuardNameH, "a\n%LICENCE%\nb\n", "a\nb\n", "a\nb\n"},
        {"YearAndDate", "Foo", GuardNameH, "%YEAR% %DATE%\n", Dated(), Dated()},
        {"PercentPercent", "Foo", GuardNameH, "100%% %%NAME%%\n", "100% %NAME%\n",
         "100% %NAME%\n"},
        {"OtherPercentsStay", "Foo", GuardNameH, "50% %name% %X% %NAME %\n%",
         "50% %name% %X% %NAME %\n%\n", "50% %name% %X% %NAME %\n%\n"},
        // What a replacement put there is never replaced again.
        {"NameHoldingAPlaceholder", "%NAME%", GuardNameH, "%MODULE% %NAME%\n",
         "%NAME% %NAME%\n", "%NAME% %NAME%\n"},
        {"CrLfAndNoLastLineEnd", "Foo", GuardNameH, "a\r\nb\rc", "a\nb\nc\n", "a\nb\nc\n"},
        {"ByteOrderMarkDropped", "Foo", GuardNameH, "\xEF\xBB\xBFx\n", "x\n", "x\n"},
        {"Utf8TextKept", "Foo", GuardNameH, "\xc2\xa9 \xd0\x96\n", "\xc2\xa9 \xd0\x96\n",
         "\xc2\xa9 \xd0\x96\n"},
        {"EmptyTemplate", "Foo", GuardNameH, "", "", ""},
    }),
    BindingCaseName<PlaceholderCase>);

// The accented letter is two bytes in UTF-8 but one letter, so %CLASS% gets one underscore for it:
// "Caf_". The upper-case guard adds "_H" to "CAF_", hence the two underscores in "CAF__H".
TEST_P(Templates, NonAsciiNameStandsInUtf8AndItsClassInUnderscores)
{
    MakeOwnSet("mine", {{"c.source", "%NAME% %CLASS%\n"}, {"c.header", "%GUARD%\n"}});
    StoreTemplate("mine");
    StoreGuard(GuardUpperH);
    driver->Start();
    // The name goes in as letters, and the files are read back through the wide ReadFileBytes, so
    // the test does not need the OEM code page to have this letter.
    driver->AnswerDialogLetters(L"Caf\u00e9", TypeC);
    EXPECT_TRUE(driver->Open());
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes(std::wstring(L"Caf\u00e9.c")), Ended("Caf\xc3\xa9 Caf_\n"));
    EXPECT_EQ(ReadFileBytes(std::wstring(L"Caf\u00e9.h")), Ended("CAF__H\n"));
}

// --- the shipped sets --------------------------------------------------------------

struct ShippedCase {
    // One shipped set for one kind and name. The texts are the same for each guard style; only the
    // marks for the guard's lines are filled differently.
    const char *what;
    std::string set;
    int radioItem;
    std::string name;   // typed, "\\" between folders
    std::string upper;  // the NAME_H guard
    // The files, "%OPEN%" and "%CLOSE%" for the guard's lines.
    std::string source, header;
};

using ShippedSets = TemplateTable<ShippedCase>;

std::string Guarded(const std::string &text, const std::pair<std::string, std::string> &guard)
{
    std::string out = text;
    size_t at = out.find("%OPEN%");
    if (at != std::string::npos)
        out.replace(at, 6, guard.first);
    at = out.find("%CLOSE%");
    if (at != std::string::npos)
        out.replace(at, 7, guard.second);
    return out;
}

const std::string ClassHeader =
    "%OPEN%\nclass Foo\n{\npublic:\n    Foo();\n    ~Foo();\n\n"
    "    Foo(const Foo &) = delete;\n    Foo &operator=(const Foo &) = delete;\n};\n%CLOSE%";
const std::string ClassSource = "#include \"Foo.h\"\n\nFoo::Foo()\n{\n}\n\nFoo::~Foo()\n{\n}\n";
// The header only names the struct, and its members stand in the source, so a user of the module
// holds it by pointer alone.
const std::string StructHeader =
    "%OPEN%\ntypedef struct Foo Foo;\n\nFoo *Foo_create(void);\nvoid Foo_destroy(Foo *self);\n"
    "%CLOSE%";
// The struct has a member because standard C has no empty struct. The cast on calloc is not needed
// in C, but C++ refuses the code without it, and the compile test below builds this source as
// both.
const std::string StructSource =
    "#include \"Foo.h\"\n\n#include <stdlib.h>\n\nstruct Foo\n{\n    int unused;\n};\n\n"
    "Foo *Foo_create(void)\n{\n    return (Foo *)calloc(1, sizeof(Foo));\n}\n\n"
    "void Foo_destroy(Foo *self)\n{\n    free(self);\n}\n";
// The __cplusplus lines give Foo_init C linkage when a C++ file includes the header, and a C
// compiler skips them. They stand inside the guard.
const std::string ExternCHeader =
    "%OPEN%\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\nint Foo_init(void);\n\n"
    "#ifdef __cplusplus\n}\n#endif\n%CLOSE%";
const std::string ExternCSource = "#include \"Foo.h\"\n\nint Foo_init(void)\n{\n    return 0;\n}\n";

// Runs the same module once for each guard style in one folder, so each round after the first
// writes over files that exist. The source is expected to be the same in all three rounds; only
// the header follows the guard.
TEST_P(ShippedSets, WriteTheirSkeletonInEachGuardStyle)
{
    const ShippedCase &c = TestCase();
    ASSERT_TRUE(MakeFolder("sub"));
    StoreTemplate(c.set);
    std::string extension = c.radioItem == TypeC ? ".c" : ".cpp";
    for (int guard : {GuardNameH, GuardUpperH, GuardPragmaOnce}) {
        SCOPED_TRACE("guard " + std::to_string(guard));
        StoreGuard(guard);
        driver->ForgetRuns();
        driver->AnswerBoxes({0});  // replace the files of the guard before
        Run(c.name, c.radioItem);
        // Only warnings are ruled out, since from the second round on a question about replacing
        // the files is expected.
        EXPECT_EQ(CountBoxes(driver->Boxes()).warnings, 0);
        auto lines = Guard(guard, c.name, c.upper);
        EXPECT_EQ(ReadFileBytes(c.name + extension), Ended(c.source));
        EXPECT_EQ(ReadFileBytes(c.name + ".h"), Ended(Guarded(c.header, lines)));
    }
}

// The rows in a folder expect the very source of the plain ones: the include names "Foo.h" without
// its folder, and the upper-case guard stays "FOO_H". The "extern-c" rows are for C alone, as the
// set has no C++ files; the test below covers that refusal.
INSTANTIATE_TEST_SUITE_P(
    Templates, ShippedSets,
    OptionBindingsWith<ShippedCase>({
        {"ClassCpp", "class", TypeCpp, "Foo", "FOO_H", ClassSource, ClassHeader},
        {"ClassCppInAFolder", "class", TypeCpp, "sub\\Foo", "FOO_H", ClassSource, ClassHeader},
        {"ClassC", "class", TypeC, "Foo", "FOO_H", StructSource, StructHeader},
        {"ClassCInAFolder", "class", TypeC, "sub\\Foo", "FOO_H", StructSource, StructHeader},
        {"ExternC", "extern-c", TypeC, "Foo", "FOO_H", ExternCSource, ExternCHeader},
        {"ExternCInAFolder", "extern-c", TypeC, "sub\\Foo", "FOO_H", ExternCSource,
         ExternCHeader},
    }),
    BindingCaseName<ShippedCase>);

// A set without files for the chosen kind is refused with one warning, and no built-in skeleton is
// written in its place.
TEST_P(Templates, ExternCHoldsNoCppModule)
{
    StoreTemplate("extern-c");
    driver->StoreKind(1);
    Run("Foo", TypeCpp);
    std::vector<ShownBox> boxes = driver->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const ShownBox &box = boxes[0];
    EXPECT_TRUE(IsWarningBox(*driver, box));
    // The text is looked for among the box's lines, so this test does not depend on the rest of
    // the layout.
    EXPECT_NE(std::find(box.lines.begin(), box.lines.end(), driver->Text(MsgTemplateNoCpp)),
              box.lines.end());
    ExpectNothingWritten();
    EXPECT_EQ(driver->StoredKind(), 1);
}

// "classic" is the built-in skeleton as files: the same bytes for every
// name, kind, suffix and guard, a licence on top included.
struct ClassicCase {
    // One name and set of options under which both ways of writing must agree. headerSuffix is the
    // stored option's value: 0 for ".h", 1 for ".hpp", and it has a say for C++ only.
    const char *what;
    std::string name;
    int radioItem;
    int headerSuffix;
    bool licence;
};

using Classic = TemplateTable<ClassicCase>;

// For each guard style the built-in skeleton is written first and kept in memory, then "classic"
// writes over the same files. The expected bytes thus come from the plugin itself, and a change
// made to one of the two alone fails here.
TEST_P(Classic, IsTheBuiltInSkeletonByteForByte)
{
    const ClassicCase &c = TestCase();
    // Found beside the plugin, or each run below would be the built-in one.
    std::vector<std::wstring> listed = ListedSets();
    ASSERT_NE(std::find(listed.begin(), listed.end(), L"classic"), listed.end());
    ASSERT_TRUE(MakeFolder("sub"));
    // Written in every case but named in the options only where the case asks for it. Its
    // placeholders let the comparison also show that both ways fill a licence alike.
    WriteFileBytes("licence.txt", "// %FILE% of %MODULE%, %YEAR%\n\n");
    if (c.licence)
        driver->StoreOption("LicenceFile",
                            TextValue(driver->PathLetters(OemLetters(folder) + L"\\licence.txt")));
    driver->StoreOption("HeaderSuffix", NumberValue(c.headerSuffix));
    std::string source = c.name + (c.radioItem == TypeC ? ".c" : ".cpp");
    // The header's name has to be worked out as the plugin does it: a C module gets ".h" whatever
    // the suffix option says.
    std::string header = c.name + (c.radioItem == TypeC || c.headerSuffix == 0 ? ".h" : ".hpp");
    for (int guard : {GuardNameH, GuardUpperH, GuardPragmaOnce}) {
        SCOPED_TRACE("guard " + std::to_string(guard));
        StoreGuard(guard);
        StoreTemplate("");
        driver->ForgetRuns();
        driver->AnswerBoxes({0});
        Run(c.name, c.radioItem);
        std::string builtInSource = ReadFileBytes(source), builtInHeader = ReadFileBytes(header);
        // ReadFileBytes gives no bytes for a missing file, so if neither run wrote anything the
        // comparisons below would pass on two empty texts.
        ASSERT_FALSE(builtInSource.empty());
        StoreTemplate("classic");
        // The files of the built-in run are there now, so this run needs an answer to the question
        // about replacing them.
        driver->AnswerBoxes({0});
        Run(c.name, c.radioItem);
        EXPECT_EQ(CountBoxes(driver->Boxes()).warnings, 0);
        EXPECT_EQ(ReadFileBytes(source), builtInSource);
        EXPECT_EQ(ReadFileBytes(header), builtInHeader);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, Classic,
                         OptionBindingsWith<ClassicCase>({
                             {"C", "Foo", TypeC, 0, false},
                             {"Cpp", "Foo", TypeCpp, 0, false},
                             {"CppHpp", "Foo", TypeCpp, 1, false},
                             {"CInAFolder", "sub\\Foo", TypeC, 0, false},
                             {"CppHppInAFolder", "sub\\Foo", TypeCpp, 1, false},
                             {"DottedName", "my.unit", TypeCpp, 0, false},
                             {"CWithALicence", "Foo", TypeC, 0, true},
                             {"CppInAFolderWithALicence", "sub\\Foo", TypeCpp, 1, true},
                         }),
                         BindingCaseName<ClassicCase>);

// The user's files hold texts the shipped set does not, so the result tells which of the two sets
// of that name was read.
TEST_P(Templates, UsersSetStandsForAShippedOneOfItsName)
{
    MakeOwnSet("classic", {{"cpp.source", "// mine %FILE%\n"}, {"cpp.header", "// mine\n"}});
    StoreTemplate("classic");
    Run("Foo", TypeCpp);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended("// mine Foo.cpp\n"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), Ended("// mine\n"));
}

// A set that is gone, and names that would reach out of the sets' folder,
// name no set: the built-in skeleton is written.
TEST_P(Templates, StoredNameOfNoSetWritesTheBuiltInSkeleton)
{
    // A real set is needed for the last two names to lead anywhere: "mine/.." is the sets' folder
    // itself and "..\\templates\\mine" comes back to this very set. If the latter were followed,
    // "x" would stand in Foo.cpp instead of the skeleton.
    MakeOwnSet("mine", {{"cpp.source", "x\n"}, {"cpp.header", "y\n"}});
    for (const char *name : {"gone", "..", ".", "mine/..", "..\\templates\\mine"}) {
        SCOPED_TRACE(name);
        StoreTemplate(name);
        driver->ForgetRuns();
        driver->AnswerBoxes({0});
        Run("Foo", TypeCpp);
        // A missing set brings no warning when a module is made; the options dialog is where it is
        // told, as a test below shows.
        EXPECT_EQ(CountBoxes(driver->Boxes()).warnings, 0);
        EXPECT_EQ(ReadFileBytes("Foo.cpp"), Source("Foo"));
        EXPECT_EQ(ReadFileBytes("Foo.h"), Header("Foo"));
    }
}

// --- the editor --------------------------------------------------------------------

struct CursorCase {
    const char *what;
    std::string source;   // cpp.source
    std::string licence;  // empty: none set
    // Counted from 1, over the file as written, with the licence's lines included.
    long long line;       // where the editor's cursor goes
};

using EditorCursors = TemplateTable<CursorCase>;

// Two files are written but one editor opening is expected, with its cursor on the line after the
// skeleton's first include.
TEST_P(EditorCursors, GoBelowTheFirstInclude)
{
    const CursorCase &c = TestCase();
    MakeOwnSet("mine", {{"cpp.source", c.source}, {"cpp.header", "h\n"}});
    StoreTemplate("mine");
    driver->StoreOption("OpenInEditor", NumberValue(1));
    if (!c.licence.empty()) {
        WriteFileBytes("licence.txt", c.licence);
        driver->StoreOption("LicenceFile",
                            TextValue(driver->PathLetters(OemLetters(folder) + L"\\licence.txt")));
    }
    Run("Foo", TypeCpp);
    ExpectNoBox();
    std::vector<EditorOpening> calls = driver->EditorCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].line, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EditorCursors,
    OptionBindingsWith<CursorCase>({
        {"BelowTheInclude", "// top\n#include \"%HEADER%\"\nbody\n", "", 3},
        {"BelowTheIncludeUnderTheLicence", "#include \"%HEADER%\"\n", "a\nb\n", 4},
        {"LicencePlacedAboveIt", "// top\n%LICENCE%\n#include \"%HEADER%\"\n", "a\nb\n", 5},
        {"AnIncludeInTheLicenceIsNotTheSkeletons", "x\n#include \"%HEADER%\"\n",
         "#include <l>\n", 4},
        {"NoIncludeFirstLine", "body\n", "", 1},
        {"NoIncludeFirstLineBelowTheLicence", "body\n", "a\nb\n", 3},
    }),
    BindingCaseName<CursorCase>);

// --- the licence -------------------------------------------------------------------

struct LicencePlaceCase {
    // The source's template varies while the header's stays "h\n" without a %LICENCE%, so each row
    // also shows the licence going on top of a file that does not place it.
    const char *what;
    std::string source;   // cpp.source; cpp.header is "h\n"
    std::string licence;  // the file's bytes
    std::string written;  // the source as written
    std::string header;   // the header as written
};

using LicencePlaces = TemplateTable<LicencePlaceCase>;

TEST_P(LicencePlaces, GoWhereTheTemplateSaysElseOnTop)
{
    const LicencePlaceCase &c = TestCase();
    MakeOwnSet("mine", {{"cpp.source", c.source}, {"cpp.header", "h\n"}});
    StoreTemplate("mine");
    // Written as the case gives it, without Ended, so the licence has bare LF line ends and the
    // expected files have the build's.
    WriteFileBytes("licence.txt", c.licence);
    driver->StoreOption("LicenceFile",
                        TextValue(driver->PathLetters(OemLetters(folder) + L"\\licence.txt")));
    Run("Foo", TypeCpp);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended(c.written));
    EXPECT_EQ(ReadFileBytes("Foo.h"), Ended(c.header));
}

INSTANTIATE_TEST_SUITE_P(
    Templates, LicencePlaces,
    OptionBindingsWith<LicencePlaceCase>({
        {"WhereItStands", "#include \"%HEADER%\"\n%LICENCE%\nbody\n", "// %FILE%\n// two\n",
         "#include \"Foo.h\"\n// Foo.cpp\n// two\nbody\n", "// Foo.h\n// two\nh\n"},
        {"OnTopWithout", "body\n", "// %FILE%\n", "// Foo.cpp\nbody\n", "// Foo.h\nh\n"},
        {"TwiceWhereItStands", "%LICENCE%\n-\n%LICENCE%\n", "L\n", "L\n-\nL\n", "L\nh\n"},
        {"InALine", "/* %LICENCE% */\n", "L", "/* L */\n", "L\nh\n"},
        // Its own placeholders are its, filled for the file; the template's
        // are not filled within it.
        {"ItsPlaceholdersNotTheTemplates", "%LICENCE%\n", "%FILE% %NAME%\n",
         "Foo.cpp %NAME%\n", "Foo.h %NAME%\nh\n"},
        {"EmptyLicenceLeavesNoLine", "a\n%LICENCE%\nb\n", "", "a\nb\n", "h\n"},
    }),
    BindingCaseName<LicencePlaceCase>);

// --- templates that cannot serve ---------------------------------------------------

struct FaultCase {
    // One broken set for a C module and the refusal it should bring: the file to be named and the
    // message's id.
    const char *what;
    SetFiles files;
    std::string folderAt;  // a folder made where this file should be
    const char *faulty;    // the file the box names, empty: the set's folder
    int textId;
};

using TemplateFaults = TemplateTable<FaultCase>;

// One warning box is expected, with the path as the host shows it. The header's faults count as
// much as the source's: a good source must not be written beside a header that cannot be.
TEST_P(TemplateFaults, NameTheFileAndWhyAndWriteNothing)
{
    const FaultCase &c = TestCase();
    MakeOwnSet("bad", c.files);
    // Made after the set, since the set's own folder has to exist first.
    if (!c.folderAt.empty()) {
        ASSERT_TRUE(MakeFolder(OwnSet("bad") + Separator() + c.folderAt));
    }
    StoreTemplate("bad");
    // The other kind is stored first, so that the 0 checked at the end can only come from this
    // run.
    driver->StoreKind(1);
    Run("Foo", TypeC);
    std::string subject = OwnSet("bad") + (c.faulty[0] ? Separator() + c.faulty : "");
    std::vector<ShownBox> boxes = driver->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, boxes[0]));
    EXPECT_EQ(boxes[0].lines, RefusalLines(*driver, c.textId, driver->Spelled(
                                                                  driver->PathLetters(
                                                                      OemLetters(subject)))));
    ExpectNothingWritten();
    EXPECT_EQ(driver->StoredKind(), 0);  // the kind chosen, stored all the same
}

const std::string Fine = "x\n";

// 65537 bytes is one more than the 65536 the test below accepts. In "caf\xe9\n" the byte E9 opens
// a sequence of three bytes, and the LF after it breaks that sequence. C0 AF spells "/" in two
// bytes where one is enough, which UTF-8 forbids. With C++ files only, no single file is at fault,
// so the box names the set's folder and says the set has nothing for C.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateFaults,
    OptionBindingsWith<FaultCase>({
        {"SourceMissing", {{"c.header", Fine}}, "", "c.source", MsgTemplateMissing},
        {"HeaderMissing", {{"c.source", Fine}}, "", "c.header", MsgTemplateMissing},
        {"NeitherOfTheKind", {{"cpp.source", Fine}, {"cpp.header", Fine}}, "", "",
         MsgTemplateNoC},
        {"TooLarge", {{"c.source", std::string(65537, 'a')}, {"c.header", Fine}}, "",
         "c.source", MsgTemplateTooLarge},
        {"HeaderNotUtf8", {{"c.source", Fine}, {"c.header", "caf\xe9\n"}}, "", "c.header",
         MsgTemplateNotUtf8},
        {"Overlong", {{"c.source", "\xc0\xaf"}, {"c.header", Fine}}, "", "c.source",
         MsgTemplateNotUtf8},
        {"FolderForTheSource", {{"c.header", Fine}}, "c.source", "c.source",
         MsgTemplateIsFolder},
        {"FolderForTheHeader", {{"c.source", Fine}}, "c.header", "c.header",
         MsgTemplateIsFolder},
    }),
    BindingCaseName<FaultCase>);

// What the system refused: its reason in the box, as each host gives one.
TEST_P(Templates, UnreadableFileNamesItAndTheSystemsReason)
{
    // Both files are good, so what the box reports comes from what is done to the source below.
    MakeOwnSet("bad", {{"c.source", Fine}, {"c.header", Fine}});
    StoreTemplate("bad");
    std::string source = OwnSet("bad") + Separator() + "c.source";
#ifdef _WIN32
    // The handle is held just for the run. It has to be closed before TearDown, since Windows does
    // not delete a file that is open without sharing.
    void *lock = LockFileExclusively(source);
    Run("Foo", TypeC);
    CloseHandle(lock);
#else
    // A device where the file should be: no text to read.
    ASSERT_EQ(unlink(source.c_str()), 0);
    // The link is found like a file, but it leads to a device that would give zero bytes without
    // end, so the plugin has to turn it down by what it is and not by reading to its end.
    ASSERT_EQ(symlink("/dev/zero", source.c_str()), 0);
    Run("Foo", TypeC);
#endif
    std::vector<ShownBox> boxes = driver->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, boxes[0]));
    std::string subject = driver->Spelled(driver->PathLetters(OemLetters(source)));
    if (binding() == Binding::Far3) {
        // The system's reason is not among these lines: this host is handed the error's number,
        // which is checked by itself. The other host gets the reason as a line of text.
        EXPECT_EQ(boxes[0].lines, Far3FailureLines(*driver, MsgTemplateUnreadable, subject));
        EXPECT_EQ(boxes[0].systemError, 32u);  // ERROR_SHARING_VIOLATION
    } else {
        std::string filler = driver->Text(MsgFillerLine);
        // The reason expected is the system's text for EISDIR, although the path leads to a device
        // and not to a folder.
        EXPECT_EQ(boxes[0].lines,
                  BoxLines(binding(), {filler, driver->Text(MsgTemplateUnreadable), subject,
                                       strerror(EISDIR), filler, filler}));
    }
    ExpectNothingWritten();
}

// 65535 letters and the LF make 65536 bytes, the largest template taken; one byte more is refused
// in the table above.
TEST_P(Templates, Exactly64KiBServes)
{
    std::string large = std::string(65535, 'a') + "\n";
    MakeOwnSet("mine", {{"c.source", large}, {"c.header", Fine}});
    StoreTemplate("mine");
    Run("Foo", TypeC);
    ExpectNoBox();
    EXPECT_EQ(ReadFileBytes("Foo.c"), Ended(large));
}

// A template that fills past the writer's own buffer takes memory of the
// port's, and every byte lands.
TEST_P(Templates, FillingPastTheWritersBufferLandsWhole)
{
    // The template has 8000 times 8 bytes, 64000, which is below the limit of 65536. With a name
    // of 100 letters it fills to 800000 bytes, so the size limit holds for the template and not
    // for what it becomes.
    std::string many;
    for (int i = 0; i < 8000; ++i)
        many += "%MODULE%";
    MakeOwnSet("mine", {{"c.source", many}, {"c.header", Fine}});
    StoreTemplate("mine");
    std::string name(100, 'n');
    Run(name, TypeC);
    ExpectNoBox();
    std::string expected;
    for (int i = 0; i < 8000; ++i)
        expected += name;
    // The template has no last line end, so one is expected after the last name.
    EXPECT_EQ(ReadFileBytes(name + ".c"), Ended(expected + "\n"));
}

// --- the options dialog ------------------------------------------------------------

TEST_P(Templates, DialogListsBuiltInAndEverySetSorted)
{
    // The capital letter matters: "Mine" is expected after "extern-c", where an order by character
    // codes would put it first. The set also has a source alone, which shows that a set is listed
    // before its files are complete.
    MakeOwnSet("Mine", {{"c.source", Fine}});
    MakeOwnSet("class", {{"c.source", Fine}});  // stands for the shipped one
    StoreTemplate("extern-c");
    driver->Start();
    long long changed = -1;
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    ASSERT_EQ(dialog.items.size(), 16u);
    const ShownItem &list = dialog.items[TemplateItem];
    // The built-in entry and four sets: the user's "class" and the shipped one share a name and
    // take one row between them.
    ASSERT_EQ(list.list.size(), 5u);
    EXPECT_EQ(driver->Spelled(list.list[0]), driver->Text(MsgBuiltInTemplate));
    EXPECT_EQ(std::vector<std::wstring>(list.list.begin() + 1, list.list.end()),
              (std::vector<std::wstring>{L"class", L"classic", L"extern-c", L"Mine"}));
    // The stored set is selected by its place in the list, where the built-in entry is 0, so
    // "extern-c" is 3.
    EXPECT_EQ(list.listSelected, 3);
    EXPECT_EQ(dialog.items[TemplateItem - 1].text, driver->Text(MsgTemplateSet));
    ExpectNoBox();
}

// Goes from the dialog to the disk: a choice made by its place in the list, the name stored for
// it, and the files of the next run. The second round goes back to the built-in entry and expects
// the stored name to be emptied.
TEST_P(Templates, OkStoresTheSetByNameAndTheNextRunWritesFromIt)
{
    driver->Start();
    OptionsAnswer answer = {0, 0, 0, L"", false, L"module", OkItem};
    answer.templateChoice = 1;  // "class", after "Built in"
    driver->AnswerOptions({answer});
    // Starts at 0, so the 1 checked below must have been set by Configure.
    long long changed = 0;
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    EXPECT_EQ(changed, 1);
    // The name is stored and not the place in the list, which shifts when a set is added or
    // removed.
    EXPECT_EQ(driver->StoredOptions()["Template"], TextValue(L"class"));
    Run("Foo", TypeCpp);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), Ended(ClassSource));

    answer.templateChoice = 0;
    driver->AnswerOptions({answer});
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    EXPECT_EQ(driver->StoredOptions()["Template"], TextValue(L""));
}

// The missing set is told in one warning, and the dialog still opens after it with the built-in
// entry selected, so the user can choose anew.
TEST_P(Templates, DialogSaysASetIsGoneAndShowsBuiltIn)
{
    StoreTemplate("gone");
    driver->Start();
    long long changed = -1;
    EXPECT_TRUE(driver->Configure(ConfigureFrom::ConfigurationMenu, &changed));
    std::vector<ShownBox> boxes = driver->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsWarningBox(*driver, boxes[0]));
    EXPECT_EQ(boxes[0].lines, RefusalLines(*driver, MsgTemplateGone, "gone"));
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->Dialogs()[0].items[TemplateItem].listSelected, 0);
}

// These tests have no table of cases; each runs once for every binding whose build has options.
INSTANTIATE_TEST_SUITE_P(Templates, Templates, testing::ValuesIn(OptionBindings()),
                         BindingTestName);

#ifdef QUIMBRAL_CXX
// --- the shipped sets compile (far2l's trees, their own compiler) ---------------

class TemplatesCompile : public OneBindingTest<Binding::Far2l> {
protected:
    // Runs the tree's compiler in the scratch folder on the arguments; its
    // status. "-x c" first compiles the files after it as C.
    int Compile(const std::string &arguments)
    {
        // The quotes keep a compiler path with spaces in one piece. system gives a wait status and
        // not the bare exit code, so callers compare it with 0 alone, which means the command ran
        // and succeeded.
        return system((std::string("\"") + QUIMBRAL_CXX + "\" " + arguments + " 2>&1").c_str());
    }
    // Writes Foo from a set with one guard style. It is called several times in one folder, so the
    // answer for the replace question is given anew each time.
    void Write(const std::string &set, int radioItem, int guard)
    {
        driver->StoreOption("Template", TextValue(OemLetters(set)));
        driver->StoreOption("Guard", NumberValue(guard));
        driver->ForgetRuns();
        driver->AnswerBoxes({0});
        Run("Foo", radioItem);
    }
};

// Checks that the shipped sets are valid code and not just the expected bytes, in each guard
// style. With -Werror a mere warning in a skeleton fails the test too.
TEST_F(TemplatesCompile, ClassAndExternCPassTheCompilerAndLink)
{
    for (int guard : {GuardNameH, GuardUpperH, GuardPragmaOnce}) {
        SCOPED_TRACE("guard " + std::to_string(guard));
        Write("class", TypeCpp, guard);
        EXPECT_EQ(Compile("-std=c++11 -Wall -Werror -fsyntax-only Foo.cpp"), 0);
        Write("class", TypeC, guard);
        EXPECT_EQ(Compile("-x c -std=c99 -Wall -Werror -fsyntax-only Foo.c"), 0);
        // The C source has to pass as C++ as well, which is what the cast on its calloc is for.
        EXPECT_EQ(Compile("-Wall -Werror -fsyntax-only -x c++ Foo.c"), 0);
        Write("extern-c", TypeC, guard);
        EXPECT_EQ(Compile("-x c -std=c99 -Wall -Werror -fsyntax-only Foo.c"), 0);
        // A C++ caller of the C function: without the header's extern "C" it would ask the linker
        // for a mangled name that Foo.o does not have.
        WriteFileBytes("caller.cpp", "#include \"Foo.h\"\nint main() { return Foo_init(); }\n");
        EXPECT_EQ(Compile("-x c -c Foo.c -o Foo.o"), 0);
        EXPECT_EQ(Compile("-c caller.cpp -o caller.o"), 0);
        // Linking is a step of its own, since a "-x c" on the same command would make the compiler
        // read the object files as C source.
        EXPECT_EQ(Compile("caller.o Foo.o -o caller"), 0);
        // The caller returns what Foo_init returns, so 0 here shows that the linked function ran
        // and gave the skeleton's value.
        EXPECT_EQ(system("./caller"), 0);
    }
}
#endif

}  // namespace
