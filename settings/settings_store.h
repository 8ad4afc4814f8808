// The plugin's settings as registry values under its own key, below the key
// the host gives its plugins.
#pragma once

#include <windows.h>

enum { SettingsKeyPathSize = 512 };

// The host's RootKey followed by "\quimbral"; empty while no usable key is
// known, and then every read gives its default and every write is dropped.
extern char SettingsKeyPath[SettingsKeyPathSize];

// Sets SettingsKeyPath from the host's RootKey. A RootKey too long for the
// path is refused (false) rather than cut, since a cut path names another key.
bool SetSettingsRootKey(const char *rootKey);

// The key at SettingsKeyPath, or below it when subKey is not empty; created
// along the whole path for writing, opened only for reading. Null on failure.
HKEY CreateSettingsKey(HKEY root, const char *subKey);
HKEY OpenSettingsKey(HKEY root, const char *subKey);

// Stores a REG_DWORD; a failure is not reported.
void WriteSettingDword(HKEY root, const char *subKey, const char *valueName, DWORD value);

// Reads 4 bytes of data into *value; false, with *value set to the default,
// when the key or a value of exactly that size is missing.
bool ReadSettingDword(HKEY root, const char *subKey, const char *valueName, int *value,
                      int defaultValue);

// ReadSettingDword without the success flag.
int ReadSettingInt(HKEY root, const char *subKey, const char *valueName, int defaultValue);
