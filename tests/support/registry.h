// A registry key of its own for each test below HKEY_CURRENT_USER, removed
// before the test and after it, and raw access to what is stored there.
#pragma once

#include <windows.h>

#include <string>

// "Software\QuimbralTests\<suite>.<test>" for the running test.
std::string TestRootKey();
void DeleteKeyTree(const std::string &path);
bool KeyExists(const std::string &path);
// Stores a value of any type with the given bytes, creating the key.
void StoreRawValue(const std::string &path, const char *name, DWORD type, const std::string &bytes);
// The stored value's type and bytes; false when it is missing.
bool LoadRawValue(const std::string &path, const char *name, DWORD *type, std::string *bytes);
// The 4 bytes of a REG_DWORD.
std::string DwordBytes(DWORD value);
// The plugin's stored module kind (REG_DWORD "ModuleType" under its key),
// or -1 when there is no such value.
int LoadStoredKind(const std::string &pluginKey);
