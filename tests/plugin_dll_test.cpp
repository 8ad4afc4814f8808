// The built quimbral.dll from the plugin folder, loaded by the real loader
// and driven through its exports as a host does.
#include <windows.h>

#include <string.h>

#include "fake_host.h"
#include "plugin_loader.h"
#include "registry.h"
#include "scratch.h"
#include "skeleton.h"

static const int Module = 3;

class PluginDll : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        ResetFakeHost();
        root = TestRootKey();
        DeleteKeyTree(root);
        std::string reason;
        ASSERT_TRUE(LoadPlugin(&plugin, &reason)) << reason;
    }
    void TearDown() override
    {
        UnloadPlugin(&plugin);
        DeleteKeyTree(root);
        ScratchTest::TearDown();
    }

    void Start(const char *rootKey)
    {
        PluginStartupInfo info = MakeStartupInfo(Module, rootKey);
        plugin.SetStartupInfo(&info);
    }

    LoadedPlugin plugin = {};
    std::string root;
};

TEST_F(PluginDll, ExportsOnlyThePlainNames)
{
    for (const char *decorated : {"_SetStartupInfo@4", "SetStartupInfo@4", "_OpenPlugin@8",
                                  "OpenPlugin@8", "DllEntryPoint", "_DllEntryPoint@12",
                                  "GetMessageText", "CreateModule", "WriteModulePair"})
        EXPECT_EQ(GetProcAddress(plugin.dll, decorated), nullptr) << decorated;
}

TEST_F(PluginDll, MenuEntryIsTheTextOfMessageZeroLookedUpEachTime)
{
    Start(root.c_str());
    PluginInfo info;
    memset(&info, 0xCC, sizeof(info));
    PluginInfo before = info;
    plugin.GetPluginInfo(&info);

    EXPECT_EQ(info.StructSize, 44);
    ASSERT_EQ(info.PluginMenuStringsNumber, 1);
    EXPECT_EQ(std::string(info.PluginMenuStrings[0]), FakeText(Module, 0));
    // Every other byte of the host's record is as the host left it.
    const unsigned char *a = reinterpret_cast<const unsigned char *>(&before);
    const unsigned char *b = reinterpret_cast<const unsigned char *>(&info);
    for (size_t i = 0; i < sizeof(info); ++i) {
        bool written = i < 4 || (i >= 20 && i < 28);
        if (!written) {
            EXPECT_EQ(a[i], b[i]) << "byte " << i;
        }
    }

    TheFakeHost().texts[0] = "another language";
    plugin.GetPluginInfo(&info);
    EXPECT_EQ(std::string(info.PluginMenuStrings[0]), "another language");
}

TEST_F(PluginDll, KeepsItsOwnCopyOfTheStartupRecord)
{
    std::vector<char> rootKey(root.begin(), root.end());
    rootKey.push_back('\0');
    PluginStartupInfo info = MakeStartupInfo(Module, rootKey.data());
    info.StructSize = 100;  // copied whole whatever it says
    plugin.SetStartupInfo(&info);
    memset(&info, 0, sizeof(info));
    memset(rootKey.data(), 'x', rootKey.size() - 1);

    PluginInfo menu = {};
    plugin.GetPluginInfo(&menu);
    EXPECT_EQ(std::string(menu.PluginMenuStrings[0]), FakeText(Module, 0));
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    EXPECT_EQ(plugin.OpenPlugin(OPEN_PLUGINSMENU, 0), INVALID_HANDLE_VALUE);
    ASSERT_EQ(TheFakeHost().dialogs.size(), 1u);
    EXPECT_EQ(TheFakeHost().dialogs[0].moduleNumber, Module);
    DWORD type;
    std::string bytes;
    EXPECT_TRUE(LoadRawValue(root + "\\quimbral", "ModuleType", &type, &bytes));
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
}

TEST_F(PluginDll, SettingsKeyIsBelowTheHostsRootKey)
{
    const std::string hostKey = "Software\\Host\\Plugins";
    DeleteKeyTree(hostKey + "\\quimbral");
    Start(hostKey.c_str());
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    plugin.OpenPlugin(OPEN_PLUGINSMENU, 0);
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(LoadRawValue(hostKey + "\\quimbral", "ModuleType", &type, &bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(bytes, std::string("\1\0\0\0", 4));
    DeleteKeyTree("Software\\Host");
}

TEST_F(PluginDll, OpenPluginNeverOpensAPanel)
{
    Start(root.c_str());
    EXPECT_EQ(plugin.OpenPlugin(OPEN_PLUGINSMENU, 0), INVALID_HANDLE_VALUE);  // cancelled
    EXPECT_TRUE(ListFolder(folder).empty());

    TheFakeHost().answerDialog = ConfirmDialog("Foo", 3);
    EXPECT_EQ(plugin.OpenPlugin(OPEN_PLUGINSMENU, 0), INVALID_HANDLE_VALUE);  // written
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));

    ASSERT_TRUE(CreateDirectoryA("Bar.c", nullptr));
    TheFakeHost().answerDialog = ConfirmDialog("Bar", 3);
    EXPECT_EQ(plugin.OpenPlugin(OPEN_PLUGINSMENU, 0), INVALID_HANDLE_VALUE);  // failed
    ASSERT_EQ(TheFakeHost().messages.size(), 1u);
    EXPECT_EQ(TheFakeHost().messages[0].lines[2], FakeText(Module, 2));
}

TEST_F(PluginDll, DialogTextsComeThroughTheHostForThisModule)
{
    Start(root.c_str());
    plugin.OpenPlugin(OPEN_PLUGINSMENU, 0);
    ASSERT_EQ(TheFakeHost().dialogs.size(), 1u);
    const RecordedDialog &dialog = TheFakeHost().dialogs[0];
    EXPECT_EQ(std::string(dialog.items[0].Data), FakeText(Module, 5));
    EXPECT_EQ(std::string(dialog.items[1].Data), "");
    EXPECT_EQ(std::string(dialog.items[2].Data), FakeText(Module, 7));
    EXPECT_EQ(std::string(dialog.items[3].Data), FakeText(Module, 8));
    EXPECT_EQ(std::string(dialog.items[4].Data), FakeText(Module, 9));
    EXPECT_EQ(dialog.history, "quimbral_LastModuleName");
}
