// The settings store against Wine's real registry, each test under a key of
// its own.
#include <string.h>

#include <gtest/gtest.h>

#include "registry.h"
#include "settings/settings_store.h"

// Every test starts with no key of its own and with the store pointed at root. pluginKey is built
// here by hand rather than taken from the store, so a test can check the store's path against it.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = TestRootKey();
        // Deleting here as well as in TearDown clears values left by a run that was aborted before
        // its TearDown.
        DeleteKeyTree(root);
        // A fatal failure here makes gtest skip the test body, so no test goes on to write under a
        // root key that was refused.
        ASSERT_TRUE(SetSettingsRootKey(root.c_str()));
        pluginKey = root + "\\quimbral";
    }
    void TearDown() override { DeleteKeyTree(root); }

    int Read(const char *subKey, bool *found)
    {
        // 12345 is neither the default 7 nor a number stored by these tests, so a read that leaves
        // its output untouched shows up as a wrong value.
        int value = 12345;
        *found = ReadSettingDword(HKEY_CURRENT_USER, subKey, "ModuleType", &value, 7);
        return value;
    }

    std::string root;
    std::string pluginKey;
};

TEST_F(SettingsTest, KeyPathIsTheRootKeyAndThePluginName)
{
    EXPECT_EQ(std::string(SettingsKeyPath), pluginKey);
    ASSERT_TRUE(SetSettingsRootKey("Software\\Host\\Plugins"));
    EXPECT_STREQ(SettingsKeyPath, "Software\\Host\\Plugins\\quimbral");
}

TEST_F(SettingsTest, MissingKeyGivesTheDefaultAndIsNotCreated)
{
    // Starts as the opposite of the expected answer, so the check also fails if the read never
    // sets the flag.
    bool found = true;
    EXPECT_EQ(Read("", &found), 7);
    EXPECT_FALSE(found);
    EXPECT_EQ(ReadSettingInt(HKEY_CURRENT_USER, "", "ModuleType", 3), 3);
    // Reading must leave no trace: neither the plugin's key nor the root above it may appear.
    EXPECT_FALSE(KeyExists(pluginKey));
    EXPECT_FALSE(KeyExists(root));
}

TEST_F(SettingsTest, WriteCreatesTheWholePathThenReadsBack)
{
    WriteSettingDword(HKEY_CURRENT_USER, "", "ModuleType", 1);
    DWORD type = 0;
    std::string bytes;
    // Reads the raw bytes back without the store's own reader, so a mistake shared by its write
    // and read cannot hide.
    ASSERT_TRUE(LoadRawValue(pluginKey, "ModuleType", &type, &bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(bytes, DwordBytes(1));
    bool found = false;
    EXPECT_EQ(Read("", &found), 1);
    EXPECT_TRUE(found);
}

TEST_F(SettingsTest, MissingValueUnderExistingKeyGivesTheDefault)
{
    // Writing some other value creates the key, which leaves ModuleType as the only thing missing.
    WriteSettingDword(HKEY_CURRENT_USER, "", "Other", 5);
    bool found = true;
    EXPECT_EQ(Read("", &found), 7);
    EXPECT_FALSE(found);
}

// One stored value and what reading it must give. Cases with found false carry 7, the default that
// Read passes. The text in what also becomes the test's name, so it must stay unique once its
// punctuation is replaced.
struct StoredCase {
    const char *what;
    DWORD type;
    std::string bytes;
    bool found;
    int value;
};

class StoredValues : public SettingsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, AreReadByTheirSize)
{
    const StoredCase &c = GetParam();
    StoreRawValue(pluginKey, "ModuleType", c.type, c.bytes);
    bool found = !c.found;
    EXPECT_EQ(Read("", &found), c.value) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
}

// The size decides, not the type: any 4 bytes are taken as a little-endian number, so 'a' 'b' 0 0
// (61 62 00 00) reads as 0x6261, while 8, 6, 2 or 0 bytes give the default. The explicit string
// lengths keep the zero bytes that a plain literal would lose.
INSTANTIATE_TEST_SUITE_P(
    Types, StoredValues,
    testing::Values(StoredCase{"dword 2", REG_DWORD, DwordBytes(2), true, 2},
                    StoredCase{"binary of 4 bytes", REG_BINARY, DwordBytes(0x01020304), true, 0x01020304},
                    StoredCase{"string of 4 bytes", REG_SZ, std::string("ab\0\0", 4), true,
                               0x6261},
                    StoredCase{"qword", REG_QWORD, std::string(8, '\1'), false, 7},
                    StoredCase{"long string", REG_SZ, std::string("hello\0", 6), false, 7},
                    // Fewer than 4 bytes would leave part of the number unset.
                    StoredCase{"binary of 2 bytes", REG_BINARY, std::string("\1\1", 2), false, 7},
                    StoredCase{"empty binary", REG_BINARY, std::string(), false, 7}),
    [](const testing::TestParamInfo<StoredCase> &info) {
        // gtest wants names of letters, digits and underscores, so "dword 2" becomes "dword_2".
        std::string name = info.param.what;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(SettingsTest, SubKeyIsJoinedWithABackslash)
{
    WriteSettingDword(HKEY_CURRENT_USER, "Sub", "ModuleType", 1);
    DWORD type;
    std::string bytes;
    EXPECT_TRUE(LoadRawValue(pluginKey + "\\Sub", "ModuleType", &type, &bytes));
    EXPECT_FALSE(LoadRawValue(pluginKey, "ModuleType", &type, &bytes));
    bool found = false;
    EXPECT_EQ(Read("Sub", &found), 1);
    EXPECT_TRUE(found);
    // The value under Sub must not show through in the plugin's own key.
    EXPECT_EQ(Read("", &found), 7);
    EXPECT_FALSE(found);
}

TEST_F(SettingsTest, TooLongRootKeyIsRefusedNotCut)
{
    // 502 characters plus "\quimbral" make 511, the longest path that fits.
    std::string longest = root + "\\" + std::string(501 - root.size(), 'k');
    // Guards the sum above: root, one backslash and 501 minus root's length always come to 502,
    // provided root has at most 501 characters.
    ASSERT_EQ(longest.size(), 502u);
    EXPECT_TRUE(SetSettingsRootKey(longest.c_str()));
    EXPECT_EQ(std::string(SettingsKeyPath), longest + "\\quimbral");

    // One more character makes 503 + 9 = 512, just past the limit. The path is then emptied, and
    // the write and read that follow must do nothing.
    std::string tooLong = longest + "k";
    EXPECT_FALSE(SetSettingsRootKey(tooLong.c_str()));
    EXPECT_STREQ(SettingsKeyPath, "");
    WriteSettingDword(HKEY_CURRENT_USER, "", "ModuleType", 1);
    bool found = true;
    EXPECT_EQ(Read("", &found), 7);
    EXPECT_FALSE(found);
    // Nothing landed at the top of HKEY_CURRENT_USER instead.
    DWORD type;
    std::string bytes;
    EXPECT_FALSE(LoadRawValue("", "ModuleType", &type, &bytes));
}

TEST_F(SettingsTest, RefusedRootKeyDoesNotReadAnotherKey)
{
    // A value stored under the plugin's usual key is not read through a
    // refused root key either.
    WriteSettingDword(HKEY_CURRENT_USER, "", "ModuleType", 1);
    std::string tooLong = root + "\\" + std::string(600, 'k');
    EXPECT_FALSE(SetSettingsRootKey(tooLong.c_str()));
    EXPECT_EQ(ReadSettingInt(HKEY_CURRENT_USER, "", "ModuleType", 0), 0);
    EXPECT_FALSE(SetSettingsRootKey(nullptr));
    EXPECT_EQ(ReadSettingInt(HKEY_CURRENT_USER, "", "ModuleType", 0), 0);
    // With the good root back, the stored 1 is read again, which proves that the zeros above came
    // from the refusals and not from a lost value.
    ASSERT_TRUE(SetSettingsRootKey(root.c_str()));
    EXPECT_EQ(ReadSettingInt(HKEY_CURRENT_USER, "", "ModuleType", 0), 1);
}

TEST_F(SettingsTest, SubKeyThatMakesThePathTooLongIsRefused)
{
    // For a pluginKey of 40 characters this gives 471, and 40 + 1 + 471 = 512.
    std::string subKey(511 - pluginKey.size(), 's');  // one past what fits with the backslash
    WriteSettingDword(HKEY_CURRENT_USER, subKey.c_str(), "ModuleType", 1);
    // The refused write must not create even the part of the path that would have fitted.
    EXPECT_FALSE(KeyExists(pluginKey));
    bool found = true;
    EXPECT_EQ(Read(subKey.c_str(), &found), 7);
    EXPECT_FALSE(found);
}
