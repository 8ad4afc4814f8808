// The module pair writer against real files in a scratch folder.
#include <windows.h>

#include "module/messages.h"
#include "module/module_writer.h"
#include "scratch.h"
#include "skeleton.h"

using WriterTest = ScratchTest;

TEST_F(WriterTest, FooAsCppHasTheExactSkeleton)
{
    ASSERT_TRUE(WriteModulePair("Foo", ModuleTypeCpp));
    std::string source = ReadFileBytes("Foo.cpp");
    std::string header = ReadFileBytes("Foo.h");
    EXPECT_EQ(source.size(), 178u);
    EXPECT_EQ(header.size(), 273u);
    EXPECT_EQ(source,
              "//---------------------------------------------------------------------------\r\n"
              "#include \"Foo.h\"\r\n"
              "\r\n"
              "//---------------------------------------------------------------------------\r\n");
    EXPECT_EQ(header,
              "//---------------------------------------------------------------------------\r\n"
              "#ifndef FooH\r\n"
              "#define FooH\r\n"
              "//---------------------------------------------------------------------------\r\n"
              "//---------------------------------------------------------------------------\r\n"
              "#endif\r\n");
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.cpp", "Foo.h"}));
}

struct NamedCase {
    const char *moduleName;
    int moduleType;
    const char *sourceName;
    const char *headerName;
};

class WriterNames : public ScratchTest, public testing::WithParamInterface<NamedCase> {};

TEST_P(WriterNames, WritesTheNameVerbatim)
{
    const NamedCase &c = GetParam();
    CreateDirectoryA("sub", nullptr);
    ASSERT_TRUE(WriteModulePair(c.moduleName, c.moduleType));
    EXPECT_EQ(ReadFileBytes(c.sourceName), ExpectedSource(c.moduleName));
    EXPECT_EQ(ReadFileBytes(c.headerName), ExpectedHeader(c.moduleName));
}

INSTANTIATE_TEST_SUITE_P(
    Names, WriterNames,
    testing::Values(NamedCase{"Foo", ModuleTypeC, "Foo.c", "Foo.h"},
                    NamedCase{"sub\\Foo", ModuleTypeCpp, "sub\\Foo.cpp", "sub\\Foo.h"},
                    NamedCase{"My.Unit", ModuleTypeCpp, "My.Unit.cpp", "My.Unit.h"},
                    NamedCase{"My Unit", ModuleTypeC, "My Unit.c", "My Unit.h"},
                    NamedCase{"%s%n%d", ModuleTypeCpp, "%s%n%d.cpp", "%s%n%d.h"},
                    // Any kind other than C takes the C++ extension.
                    NamedCase{"Odd", 2, "Odd.cpp", "Odd.h"}),
    [](const testing::TestParamInfo<NamedCase> &info) {
        return "Case" + std::to_string(info.index);
    });

// A name with nothing but spaces after its last folder names no module: no
// bare ".c" and ".h" guarded by "H", and nothing there before is touched.
TEST_F(WriterTest, NameOfNoModuleIsRefused)
{
    CreateDirectoryA("sub", nullptr);
    WriteFileBytes(".c", "mine");
    for (const char *name : {"", "   ", "sub\\", "sub\\ ", "Z:"}) {
        for (int kind : {ModuleTypeC, ModuleTypeCpp})
            EXPECT_FALSE(WriteModulePair(name, kind)) << "\"" << name << "\" kind " << kind;
    }
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{".c", "sub"}));
    EXPECT_EQ(ReadFileBytes(".c"), "mine");
    EXPECT_TRUE(ListFolder(folder + "\\sub").empty());
}

TEST_F(WriterTest, ReplacesExistingFilesWholly)
{
    WriteFileBytes("Foo.cpp", std::string(5000, 'x'));
    WriteFileBytes("Foo.h", std::string(5000, 'y'));
    ASSERT_TRUE(WriteModulePair("Foo", ModuleTypeCpp));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo"));
}

TEST_F(WriterTest, SourceThatCannotBeCreatedLeavesEverythingAsItWas)
{
    WriteFileBytes("Foo.cpp", "mine");
    HANDLE lock = LockFileExclusively("Foo.cpp");
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteModulePair("Foo", ModuleTypeCpp));
    CloseHandle(lock);
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), "mine");
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.cpp"}));
}

TEST_F(WriterTest, ReadOnlySourceIsNotReplaced)
{
    WriteFileBytes("Foo.c", "mine");
    if (!MakeReadOnly("Foo.c"))
        GTEST_SKIP() << ReadOnlyIgnored;
    EXPECT_FALSE(WriteModulePair("Foo", ModuleTypeC));
    EXPECT_EQ(ReadFileBytes("Foo.c"), "mine");
    EXPECT_FALSE(FileExists("Foo.h"));
}

TEST_F(WriterTest, SourceInMissingFolderCreatesNothing)
{
    EXPECT_FALSE(WriteModulePair("nowhere\\Foo", ModuleTypeC));
    EXPECT_TRUE(ListFolder(folder).empty());
}

TEST_F(WriterTest, HeaderThatCannotBeCreatedKeepsTheCompleteSource)
{
    ASSERT_TRUE(CreateDirectoryA("Foo.h", nullptr));
    EXPECT_FALSE(WriteModulePair("Foo", ModuleTypeCpp));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    EXPECT_TRUE(FolderExists("Foo.h"));
}

TEST_F(WriterTest, FullDiskAtSourceIsAFailure)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.cpp"));
    EXPECT_FALSE(WriteModulePair("Foo", ModuleTypeCpp));
    // The header is not attempted after the source failed.
    EXPECT_FALSE(FileExists("Foo.h"));
}

TEST_F(WriterTest, FullDiskAtHeaderIsAFailure)
{
    ASSERT_TRUE(MakeUnixSymlink("/dev/full", "Foo.h"));
    EXPECT_FALSE(WriteModulePair("Foo", ModuleTypeC));
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));
}

TEST_F(WriterTest, NameTooLongForTheFileNameBufferIsRefused)
{
    std::string name(1021, 'a');
    EXPECT_FALSE(WriteModulePair(name.c_str(), ModuleTypeCpp));
    EXPECT_TRUE(ListFolder(folder).empty());
}

// Names long enough that a file system may cut them, in the OEM code page the
// host's file functions use: 0x84 and 0x8E are "ä" and "Ä" there (in ANSI
// they are no letters), 0xC4 is "─", three bytes of UTF-8, so that 90 of them
// are more than Wine keeps and it cuts the name to the first 85.
struct LongNameCase {
    const char *what;
    std::string existing;  // a file there before, holding "old"; empty: none
    std::string moduleName;
    bool written;
    std::vector<std::string> files;  // the folder afterwards
};

class WriterLongNames : public ScratchTest, public testing::WithParamInterface<LongNameCase> {};

TEST_P(WriterLongNames, TruncateOnlyTheVeryFileNamed)
{
    const LongNameCase &c = GetParam();
    if (!c.existing.empty())
        WriteFileBytes(c.existing, "old");
    EXPECT_EQ(WriteModulePair(c.moduleName.c_str(), ModuleTypeCpp), c.written);
    EXPECT_EQ(ListFolder(folder), c.files);
    if (c.written) {
        EXPECT_EQ(ReadFileBytes(c.moduleName + ".cpp"), ExpectedSource(c.moduleName));
        EXPECT_EQ(ReadFileBytes(c.moduleName + ".h"), ExpectedHeader(c.moduleName));
    } else if (!c.existing.empty()) {
        EXPECT_EQ(ReadFileBytes(c.existing), "old");
    }
}

static const std::string Letters(90, 'a');
static const std::string Lines90(90, '\xC4');
static const std::string Lines85(85, '\xC4');

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterLongNames,
    testing::Values(
        LongNameCase{"SameFileOtherCase", "\x84" + Letters + ".cpp", "\x8E" + Letters, true,
                     {"\x84" + Letters + ".cpp", "\x8E" + Letters + ".h"}},
        LongNameCase{"SameFileSameName", Letters + ".cpp", Letters, true,
                     {Letters + ".cpp", Letters + ".h"}},
        LongNameCase{"CutOntoAnotherFile", Lines85, Lines90, false, {Lines85}},
        LongNameCase{"CutOntoNothing", "", Lines90, false, {}}),
    [](const testing::TestParamInfo<LongNameCase> &info) { return info.param.what; });

// A folder that cannot be used (null) takes no names: those that would land
// in it fail as names that do not fit, and nothing is written anywhere;
// names that stand without it are written as they would be.
struct UnusableFolderCase {
    const char *what;
    std::string moduleName;  // after the scratch folder's drive ("X:") when fromDrive
    bool fromDrive;
    bool written;
};

class WriterUnusableFolder : public ScratchTest,
                             public testing::WithParamInterface<UnusableFolderCase> {};

TEST_P(WriterUnusableFolder, TakesOnlyNamesThatNeedNoFolder)
{
    const UnusableFolderCase &c = GetParam();
    ASSERT_TRUE(MakeFolder("sub"));
    const std::string drive = folder.substr(0, 2);
    const std::string rootless = folder.substr(2);
    std::string name = c.moduleName;
    for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@'))
        name.replace(at, 1, rootless);
    if (c.fromDrive)
        name = drive + name;
    CommandFailure failure = {};
    EXPECT_EQ(WriteModulePair(name.c_str(), ModuleTypeCpp, InNoFolder, "", ReplaceBoth, &failure),
              c.written);
    if (!c.written) {
        // Refused before the system was asked: no name lands nowhere.
        EXPECT_EQ(failure.textId, MsgNoFileName);
        EXPECT_EQ(failure.systemError, 0);
        EXPECT_EQ(std::string(failure.subject), name + ".cpp");
        EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"sub"});
        EXPECT_TRUE(ListFolder(folder + "\\sub").empty());
        return;
    }
    EXPECT_EQ(ListFolder(folder + "\\sub"), (std::vector<std::string>{"Foo.cpp", "Foo.h"}));
    EXPECT_EQ(ReadFileBytes("sub\\Foo.cpp"), ExpectedSource(name));
}

// "@" stands for the scratch folder after its drive.
INSTANTIATE_TEST_SUITE_P(
    Names, WriterUnusableFolder,
    testing::Values(UnusableFolderCase{"Bare", "Foo", false, false},
                    UnusableFolderCase{"Relative", "sub\\Foo", false, false},
                    UnusableFolderCase{"FromTheRoot", "@\\sub\\Foo", false, false},
                    UnusableFolderCase{"FullPath", "@\\sub\\Foo", true, true},
                    UnusableFolderCase{"FromTheDrivesCurrentFolder", "sub\\Foo", true, true}),
    [](const testing::TestParamInfo<UnusableFolderCase> &info) { return info.param.what; });
