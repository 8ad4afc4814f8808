/*
 * Carries the steps shared by the fixtures: make and load a driver, run the command once, check
 * the boxes and dialogs, and clean up. SetUp goes through UseBinding, and the tests then work only
 * with the PluginDriver interface. TearDown undoes this in reverse order.
 */
#include "driver_test.h"

#ifdef _WIN32
#include "registry.h"
#endif
#include "skeleton.h"

void DriverTest::UseBinding(Binding binding, const std::string &rootKey)
{
#ifdef _WIN32
    root = TestRootKey();
    // Clears what an interrupted run may have left under the key, before the plugin can read it.
    DeleteKeyTree(root);
#endif
    driver = PluginDriver::Make(binding, rootKey.empty() ? root : rootKey);
    ASSERT_TRUE(driver) << BindingName(binding) << " is not built in this tree";
    std::string reason;
    ASSERT_TRUE(driver->Load(&reason)) << reason;
}

void DriverTest::TearDown()
{
    // The driver goes first, so the plugin is unloaded before its key and scratch folder are
    // removed.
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
    // back() needs a box to exist, and the expectations above do not stop the test.
    if (boxes.warnings == 1 && boxes.questions == 0) {
        EXPECT_TRUE(IsWarningBox(*driver, driver->Boxes().back()));
    }
}

void DriverTest::ExpectRefusedInTheDialog(const std::string &name) const
{
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    // Item 1 was refused, then -1 closed the dialog.
    EXPECT_EQ(dialog.closes, (std::vector<DialogClose>{{1, false}, {-1, true}}));
    EXPECT_EQ(dialog.focusSet, 1);
    ASSERT_GT(dialog.finalTexts.size(), 1u);
    EXPECT_EQ(dialog.finalTexts[1], name);
    ASSERT_FALSE(driver->Boxes().empty());
    EXPECT_TRUE(driver->Boxes()[0].overDialog);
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
    // A failed scratch folder must not lead to a loaded plugin.
    if (!HasFatalFailure())
        UseBinding(GetParam());
}

std::string BindingTestName(const testing::TestParamInfo<Binding> &info)
{
    return BindingName(info.param);
}
