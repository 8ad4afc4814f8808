// The create-module command of the 1.x build in this process, through a host
// made by the test, against real files and Wine's registry: what only its
// single-byte items show. The tables both builds share run through the DLLs
// (command_tables_test.cpp).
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

TEST_F(CommandTest, CancelWithNothingStoredCreatesNoKey)
{
    CreateModule();
    EXPECT_FALSE(KeyExists(pluginKey));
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
