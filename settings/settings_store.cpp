#include "settings_store.h"

#include <string.h>

static const char PluginKeyName[] = "\\quimbral";

char SettingsKeyPath[SettingsKeyPathSize];

// Appends src to dst (holding used characters) if it fits a buffer of size
// bytes with its NUL; returns the new length, or 0 when it does not fit.
static size_t AppendText(char *dst, size_t used, size_t size, const char *src)
{
    size_t length = strlen(src);
    if (used + length >= size)
        return 0;
    memcpy(dst + used, src, length + 1);
    return used + length;
}

bool SetSettingsRootKey(const char *rootKey)
{
    SettingsKeyPath[0] = '\0';
    if (!rootKey)
        return false;
    size_t used = AppendText(SettingsKeyPath, 0, sizeof(SettingsKeyPath), rootKey);
    if (rootKey[0] && !used)
        return false;
    if (!AppendText(SettingsKeyPath, used, sizeof(SettingsKeyPath), PluginKeyName)) {
        SettingsKeyPath[0] = '\0';
        return false;
    }
    return true;
}

// Builds the full key path for subKey into path; false when no key is set or
// the path would not fit.
static bool BuildKeyPath(const char *subKey, char (&path)[SettingsKeyPathSize])
{
    if (!SettingsKeyPath[0])
        return false;
    size_t used = AppendText(path, 0, sizeof(path), SettingsKeyPath);
    if (!subKey[0])
        return used != 0;
    used = AppendText(path, used, sizeof(path), "\\");
    return used && AppendText(path, used, sizeof(path), subKey);
}

HKEY CreateSettingsKey(HKEY root, const char *subKey)
{
    char path[SettingsKeyPathSize];
    if (!BuildKeyPath(subKey, path))
        return nullptr;
    HKEY key;
    DWORD disposition;
    if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY OpenSettingsKey(HKEY root, const char *subKey)
{
    char path[SettingsKeyPathSize];
    if (!BuildKeyPath(subKey, path))
        return nullptr;
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

void WriteSettingDword(HKEY root, const char *subKey, const char *valueName, DWORD value)
{
    HKEY key = CreateSettingsKey(root, subKey);
    if (!key)
        return;
    RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value),
                   sizeof(value));
    RegCloseKey(key);
}

bool ReadSettingDword(HKEY root, const char *subKey, const char *valueName, int *value,
                      int defaultValue)
{
    HKEY key = OpenSettingsKey(root, subKey);
    LONG status = ERROR_FILE_NOT_FOUND;
    if (key) {
        DWORD size = sizeof(*value);
        status = RegQueryValueExA(key, valueName, nullptr, nullptr,
                                  reinterpret_cast<BYTE *>(value), &size);
        RegCloseKey(key);
        // Shorter data would leave part of the caller's integer unwritten.
        if (status == ERROR_SUCCESS && size != sizeof(*value))
            status = ERROR_INVALID_DATA;
    }
    if (status != ERROR_SUCCESS) {
        *value = defaultValue;
        return false;
    }
    return true;
}

int ReadSettingInt(HKEY root, const char *subKey, const char *valueName, int defaultValue)
{
    int value;
    ReadSettingDword(root, subKey, valueName, &value, defaultValue);
    return value;
}
