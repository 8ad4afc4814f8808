/*
 * Gives each test a registry key named after it and reads or writes raw values below
 * HKEY_CURRENT_USER. Paths are relative to that root, and each call opens and closes its own
 * handle, so nothing is shared between calls.
 */
#include "registry.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <string.h>

std::string TestRootKey()
{
    // Valid only while a test runs; outside one this pointer is null.
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized names contain slashes: All/Kinds.Stores/0 becomes All_Kinds.Stores_0.
    for (char &c : name)
        if (c == '/')
            c = '_';
    return "Software\\QuimbralTests\\" + name;
}

void DeleteKeyTree(const std::string &path)
{
    SHDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

bool KeyExists(const std::string &path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void StoreRawValue(const std::string &path, const char *name, DWORD type, const std::string &bytes)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

bool LoadRawValue(const std::string &path, const char *name, DWORD *type, std::string *bytes)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char buffer[1024];
    DWORD size = sizeof(buffer);
    // A value over 1024 bytes fails with ERROR_MORE_DATA and so reads as missing.
    LONG status = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE *>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    bytes->assign(buffer, size);
    return true;
}

std::string DwordBytes(DWORD value)
{
    return std::string(reinterpret_cast<const char *>(&value), sizeof(value));
}

int LoadStoredKind(const std::string &pluginKey)
{
    DWORD type;
    std::string bytes;
    // The size check keeps the memcpy below from reading past a short value stored with type
    // REG_DWORD.
    if (!LoadRawValue(pluginKey, "ModuleType", &type, &bytes) || type != REG_DWORD ||
        bytes.size() != 4)
        return -1;
    int kind;
    memcpy(&kind, bytes.data(), 4);
    return kind;
}
