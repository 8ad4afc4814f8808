// Tests that run through a build's driver, in a scratch folder of their own:
// one fixture per binding, or per binding and case of a table.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "plugin_driver.h"
#include "scratch.h"

class DriverTest : public ScratchTest {
protected:
    // Makes and loads the binding's driver; called from SetUp.
    void UseBinding(Binding binding, const std::string &rootKey = "");
    void TearDown() override;

    // Starts the plugin and runs the command once, the dialog confirmed
    // with the name and radio item.
    void Run(const std::string &name, int radioItem);
    RunBoxes Boxes() const { return CountBoxes(driver->Boxes()); }
    // Exactly one box, the failure box as it must look.
    void ExpectOneWarning() const;
    void ExpectNoBox() const { EXPECT_TRUE(driver->Boxes().empty()); }
    // The native builds check the name as their dialog closes, and keep it
    // open on a refusal; the 1.x dialog closes, and its box follows.
    bool KeepsDialogOpen() const { return binding() != Binding::Far1; }
    // The first close of the dialog was refused, with the box shown over it,
    // the name left as typed and the focus back in it; Esc closed it then.
    void ExpectRefusedInTheDialog(const std::string &name) const;
    Binding binding() const { return driver->binding(); }
    // The file content of a module of that name, as the build writes it.
    std::string Source(const std::string &name) const;
    std::string Header(const std::string &name) const;

    std::unique_ptr<PluginDriver> driver;
    std::string root;  // the test's own registry key
};

class BindingTest : public DriverTest, public testing::WithParamInterface<Binding> {
protected:
    void SetUp() override;
};

// The fixture of one binding's own tests.
template <Binding Which>
class OneBindingTest : public DriverTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        if (!HasFatalFailure())
            UseBinding(Which);
    }
};

template <typename Case>
class BindingCaseTest : public DriverTest,
                        public testing::WithParamInterface<std::tuple<Binding, Case>> {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        if (!HasFatalFailure())
            UseBinding(std::get<0>(this->GetParam()));
    }
    const Case &TestCase() const { return std::get<1>(this->GetParam()); }
};

// Test names: the binding's, with the case's "what" (and with its index,
// for tables whose cases share a name).
std::string BindingTestName(const testing::TestParamInfo<Binding> &info);
template <typename Case>
std::string BindingCaseName(const testing::TestParamInfo<std::tuple<Binding, Case>> &info)
{
    return CaseName(std::get<0>(info.param), std::get<1>(info.param).what);
}
template <typename Case>
std::string BindingIndexedCaseName(const testing::TestParamInfo<std::tuple<Binding, Case>> &info)
{
    return CaseName(std::get<0>(info.param),
                    std::get<1>(info.param).what + std::to_string(info.index));
}

// Every built binding with each case of a table.
template <typename Case>
auto BindingsWith(const std::vector<Case> &cases)
{
    return testing::Combine(testing::ValuesIn(BuiltBindings()), testing::ValuesIn(cases));
}

// The same for the bindings whose builds have options.
template <typename Case>
auto OptionBindingsWith(const std::vector<Case> &cases)
{
    return testing::Combine(testing::ValuesIn(OptionBindings()), testing::ValuesIn(cases));
}
