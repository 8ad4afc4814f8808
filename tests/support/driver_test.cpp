#include "driver_test.h"

#ifdef _WIN32
#include "registry.h"
#endif
#include "skeleton.h"

void DriverTest::UseBinding(Binding binding, const std::string &rootKey)
{
#ifdef _WIN32
    root = TestRootKey();
    DeleteKeyTree(root);
#endif
    driver = PluginDriver::Make(binding, rootKey.empty() ? root : rootKey);
    ASSERT_TRUE(driver) << BindingName(binding) << " is not built in this tree";
    std::string reason;
    ASSERT_TRUE(driver->Load(&reason)) << reason;
}

void DriverTest::TearDown()
{
    driver.reset();
#ifdef _WIN32
    DeleteKeyTree(root);
#endif
    ScratchTest::TearDown();
}

void DriverTest::Run(const std::string &name, int radioItem)
{
    driver->Start();
    driver->AnswerDialog(name, radioItem);
    EXPECT_TRUE(driver->Open());
}

void DriverTest::ExpectOneWarning() const
{
    RunBoxes boxes = Boxes();
    EXPECT_EQ(boxes.warnings, 1);
    EXPECT_EQ(boxes.questions, 0);
    EXPECT_EQ(boxes.others, 0);
    if (boxes.warnings == 1 && boxes.questions == 0) {
        EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes().back()));
    }
}

std::string DriverTest::Source(const std::string &name) const
{
    return ExpectedSource(driver->ContentName(name), LineEnd(binding()));
}

std::string DriverTest::Header(const std::string &name) const
{
    return ExpectedHeader(driver->ContentName(name), LineEnd(binding()));
}

void BindingTest::SetUp()
{
    ScratchTest::SetUp();
    if (!HasFatalFailure())
        UseBinding(GetParam());
}

std::string BindingTestName(const testing::TestParamInfo<Binding> &info)
{
    return BindingName(info.param);
}
