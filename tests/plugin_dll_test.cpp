// The built DLLs, loaded by the real loader and driven through their exports
// as a host does: the road of one request through each build, then what only
// the 1.x build's record and registry key show.
#include <windows.h>

#include <string.h>

#include "driver_test.h"
#include "registry.h"
#include "scratch.h"
#include "skeleton.h"
#ifdef QUIMBRAL_TESTS_FAR1
#include "fake_host.h"
#include "plugin_loader.h"
#endif

using PluginRoad = BindingTest;

TEST_P(PluginRoad, OneRequestStoresTheKindAndWritesTheModule)
{
    // Radio item 4 picks the .cpp kind, stored as 1; item 3 picks .c, stored as 0.
    Run("Foo", 4);
    ExpectNoBox();
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    EXPECT_EQ(driver->StoredKind(), 1);
    EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Foo.cpp", "Foo.h"}));
    // An ASCII name gives the same bytes in both builds.
    EXPECT_EQ(ReadFileBytes("Foo.cpp"), ExpectedSource("Foo"));
    // The literal sizes do not come from the skeleton helpers, so a change made alike in helper
    // and plugin still fails here.
    EXPECT_EQ(ReadFileBytes("Foo.cpp").size(), 178u);
    EXPECT_EQ(ReadFileBytes("Foo.h"), ExpectedHeader("Foo"));
    EXPECT_EQ(ReadFileBytes("Foo.h").size(), 273u);
}

TEST_P(PluginRoad, MenuEntryIsTheTextOfMessageZeroLookedUpEachTime)
{
    driver->Start();
    EXPECT_EQ(driver->MenuEntries(), std::vector<std::string>{driver->Text(0)});
    // The text changes after start-up, so an entry cached by the plugin at Start would still show
    // the old one.
    driver->SetText(0, "another language");
    EXPECT_EQ(driver->MenuEntries(), std::vector<std::string>{"another language"});
    EXPECT_TRUE(driver->TextsAskedAsThisPlugin());
}

TEST_P(PluginRoad, OpenNeverOpensAPanel)
{
    driver->Start();
    EXPECT_TRUE(driver->Open());  // cancelled
    EXPECT_TRUE(ListFolder(folder).empty());

    driver->AnswerDialog("Foo", 3);
    EXPECT_TRUE(driver->Open());  // written
    EXPECT_EQ(ReadFileBytes("Foo.c"), ExpectedSource("Foo"));

    // A folder holding the source's name makes its creation fail. The name is new because Foo.c
    // now exists and would bring up the replace question first.
    ASSERT_TRUE(CreateDirectoryA("Bar.c", nullptr));
    driver->AnswerDialog("Bar", 3);
    EXPECT_TRUE(driver->Open());  // failed
    ASSERT_EQ(driver->Boxes().size(), 1u);
    EXPECT_EQ(driver->Boxes()[0].lines[1], driver->Text(2));
}

TEST_P(PluginRoad, DialogTextsComeThroughTheHostForThisPlugin)
{
    driver->Start();
    EXPECT_TRUE(driver->Open());
    ASSERT_EQ(driver->Dialogs().size(), 1u);
    const ShownDialog dialog = driver->Dialogs()[0];
    EXPECT_TRUE(dialog.fromThisPlugin);
    // The native builds' sixth item is the line that names the files.
    ASSERT_EQ(dialog.items.size(), binding() == Binding::Far1 ? 5u : 6u);
    EXPECT_EQ(dialog.items[0].text, driver->Text(5));
    // The name field opens empty; earlier names are reached only through its history, checked
    // below.
    EXPECT_EQ(dialog.items[1].text, "");
    EXPECT_EQ(dialog.items[2].text, driver->Text(7));
    EXPECT_EQ(dialog.items[3].text, driver->Text(8));
    EXPECT_EQ(dialog.items[4].text, driver->Text(9));
    EXPECT_EQ(dialog.items[1].history, "quimbral_LastModuleName");
    EXPECT_TRUE(driver->TextsAskedAsThisPlugin());
}

INSTANTIATE_TEST_SUITE_P(Builds, PluginRoad, testing::ValuesIn(BuiltBindings()), BindingTestName);

#ifdef QUIMBRAL_TESTS_FAR1
// --- the 1.x build's own record and key ------------------------------------

static const int Module = 3;

// Calls the exports directly, without a driver. The key is deleted before and after each test, so
// a kind stored by an earlier run cannot pass for a fresh one.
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
        // This record dies when Start returns, so later exports work only from what the plugin
        // copied out of it.
        PluginStartupInfo info = MakeStartupInfo(Module, rootKey);
        plugin.SetStartupInfo(&info);
    }

    // Starts zeroed because googletest runs TearDown even when SetUp failed, and UnloadPlugin then
    // still gets this record.
    LoadedPlugin plugin = {};
    std::string root;
};

TEST_F(PluginDll, ExportsOnlyThePlainNames)
{
    // GetProcAddress matches the exact spelling. The @ number is the stdcall argument size in
    // bytes: 4 for one pointer, 8 for two arguments. The undecorated names here must not be
    // exported either.
    for (const char *decorated : {"_SetStartupInfo@4", "SetStartupInfo@4", "_OpenPlugin@8",
                                  "OpenPlugin@8", "DllEntryPoint", "_DllEntryPoint@12",
                                  "GetMessageText", "CreateModule", "WriteModulePair"})
        EXPECT_EQ(GetProcAddress(plugin.dll, decorated), nullptr) << decorated;
}

TEST_F(PluginDll, MenuRecordKeepsEveryByteButTheEntries)
{
    Start(root.c_str());
    PluginInfo info;
    // A non-zero fill also shows up a plugin that clears the record before filling it in.
    memset(&info, 0xCC, sizeof(info));
    PluginInfo before = info;
    plugin.GetPluginInfo(&info);

    EXPECT_EQ(info.StructSize, 44);
    // Fatal, because the next line follows the pointer, which would be filler bytes if no entry
    // had been set.
    ASSERT_EQ(info.PluginMenuStringsNumber, 1);
    EXPECT_EQ(std::string(info.PluginMenuStrings[0]), FakeText(Module, 0));
    // Every other byte of the host's record is as the host left it.
    const unsigned char *a = reinterpret_cast<const unsigned char *>(&before);
    const unsigned char *b = reinterpret_cast<const unsigned char *>(&info);
    for (size_t i = 0; i < sizeof(info); ++i) {
        // Bytes 0 to 3 are StructSize. Five 4-byte fields come before PluginMenuStrings at 20 to
        // 23, and its count takes 24 to 27.
        bool written = i < 4 || (i >= 20 && i < 28);
        if (!written) {
            EXPECT_EQ(a[i], b[i]) << "byte " << i;
        }
    }
}

TEST_F(PluginDll, KeepsItsOwnCopyOfTheStartupRecord)
{
    std::vector<char> rootKey(root.begin(), root.end());
    rootKey.push_back('\0');
    PluginStartupInfo info = MakeStartupInfo(Module, rootKey.data());
    info.StructSize = 100;  // copied whole whatever it says
    plugin.SetStartupInfo(&info);
    memset(&info, 0, sizeof(info));
    // The terminator stays, so a plugin that kept only the pointer would read a valid but wrong
    // key name, and the value looked up below would be missing.
    memset(rootKey.data(), 'x', rootKey.size() - 1);

    PluginInfo menu = {};
    plugin.GetPluginInfo(&menu);
    EXPECT_EQ(std::string(menu.PluginMenuStrings[0]), FakeText(Module, 0));
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    // INVALID_HANDLE_VALUE tells the host that no panel was opened.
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
    // SetUp clears only the test root, so this other key needs its own clearing, or an old value
    // could satisfy the check.
    DeleteKeyTree(hostKey + "\\quimbral");
    Start(hostKey.c_str());
    TheFakeHost().answerDialog = ConfirmDialog("Foo", 4);
    plugin.OpenPlugin(OPEN_PLUGINSMENU, 0);
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(LoadRawValue(hostKey + "\\quimbral", "ModuleType", &type, &bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // The length is given because the bytes contain zeros: 1 as a little-endian DWORD is 01 00 00
    // 00.
    EXPECT_EQ(bytes, std::string("\1\0\0\0", 4));
    DeleteKeyTree("Software\\Host");
}
#endif
