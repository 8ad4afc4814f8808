// The far2l build when the system's file calls do what they may but seldom
// do: a write that takes a few bytes a call, a close that reports that what
// was written did not reach the disk.
#include <errno.h>
#include <string.h>

#include "driver_far2l.h"
#include "driver_test.h"
#include "letters.h"
#include "module/messages.h"
#include "skeleton.h"
#include "system_faults.h"

class Far2lFaultsTest : public OneBindingTest<Binding::Far2l> {
protected:
    void SetUp() override
    {
        OneBindingTest::SetUp();
        if (!SystemFaultsWork())
            GTEST_SKIP() << "the plugin's file calls can be taken over on Linux only";
    }
    void TearDown() override
    {
        LimitEachWrite(0);
        FailCloseOf(nullptr, 0);
        OneBindingTest::TearDown();
    }
    Far2lDriver &far2l() { return static_cast<Far2lDriver &>(*driver); }
    FakeHost2l &host() { return far2l().host(); }
};

// Each write taking at most this many bytes, every byte still lands once, in
// its place: the module's files and the kind's.
TEST_F(Far2lFaultsTest, WritesThatTakeAFewBytesACallWriteTheWholeFiles)
{
    for (size_t bytes : {1u, 3u, 64u}) {
        SCOPED_TRACE(bytes);
        remove("Foo.cpp");
        remove("Foo.h");
        driver->StoreKind(0);
        driver->ForgetRuns();
        LimitEachWrite(bytes);
        Run("Foo", 4);
        LimitEachWrite(0);
        ExpectNoBox();
        EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo", "\n"));
        EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo", "\n"));
        EXPECT_EQ(ReadFileBytes(far2l().SettingsFile()), "[Settings]\nModuleType=1\n");
    }
}

struct CloseFaultCase {
    const char *what;
    const char *file;        // the one whose close fails
    const char *box;         // the file the box names, or null: no box
    bool sourceWritten;
};

using CloseFault = BindingCaseTest<CloseFaultCase>;

// A close that fails with EIO is a file that may not hold what was written:
// the warning box names it with the system's reason, and a header is not
// written after a source that failed. The kind's file, written aside and
// renamed, keeps its old text instead.
TEST_P(CloseFault, IsReportedAsTheFailureItIs)
{
    if (!SystemFaultsWork())
        GTEST_SKIP() << "the plugin's file calls can be taken over on Linux only";
    const CloseFaultCase &c = TestCase();
    Far2lDriver &far2l = static_cast<Far2lDriver &>(*driver);
    driver->StoreKind(0);
    FailCloseOf(c.file, EIO);
    Run("Foo", 4);
    FailCloseOf(nullptr, 0);
    if (c.box) {
        ASSERT_EQ(far2l.host().messages.size(), 1u);
        const std::vector<std::wstring> &lines = far2l.host().messages[0].lines;
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[2], FakeText2l(MsgCreateFailed));
        EXPECT_EQ(lines[3], Utf8Letters(c.box));
        EXPECT_EQ(lines[4], Utf8Letters(strerror(EIO)));
        EXPECT_EQ(driver->StoredKind(), 1);
    } else {
        ExpectNoBox();
        EXPECT_EQ(driver->StoredKind(), 0);
        EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo", "\n"));
    }
    EXPECT_EQ(FileExists("Foo.h"), !c.box || strcmp(c.box, "Foo.h") == 0);
    if (c.sourceWritten) {
        EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo", "\n"));
    }
    EXPECT_EQ(ListFolder(far2l.profile() + "/.config/plugins/quimbral"),
              std::vector<std::string>{"config.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, CloseFault,
    testing::Combine(testing::Values(Binding::Far2l),
                     testing::ValuesIn(std::vector<CloseFaultCase>{
                         {"Source", "/Foo.cpp", "Foo.cpp", false},
                         {"Header", "/Foo.h", "Foo.h", true},
                         {"KindsFile", "/config.ini.", nullptr, true}})),
    BindingCaseName<CloseFaultCase>);
