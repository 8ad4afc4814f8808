/*
 * Builds registry paths for the settings and reads or writes one 4-byte value at a time under
 * them. SetSettingsRootKey has to succeed first, as it fills the shared SettingsKeyPath that
 * BuildKeyPath extends with each call's subKey. The value functions close the key they open before
 * returning, while a caller of CreateSettingsKey or OpenSettingsKey closes the handle itself.
 */
#include "settings_store.h"


// Carries its own backslash, so SetSettingsRootKey joins it with an empty separator.
static const char PluginKeyName[] = "\\quimbral";

char SettingsKeyPath[SettingsKeyPathSize];

// Joins head, separator and tail into path when they fit it with the NUL;
// false, leaving path empty, when they do not.
static bool JoinKeyPath(char (&path)[SettingsKeyPathSize], const char *head,
                        const char *separator, const char *tail)
{
    size_t headLength = lstrlenA(head), separatorLength = lstrlenA(separator);
    size_t tailLength = lstrlenA(tail);
    path[0] = '\0';
    // An equal length is refused too, leaving a byte for the NUL: with the 9 characters of
    // PluginKeyName, a root of 502 fits the 512 bytes and one of 503 does not.
    if (headLength + separatorLength + tailLength >= sizeof(path))
        return false;
    memcpy(path, head, headLength);
    memcpy(path + headLength, separator, separatorLength);
    memcpy(path + headLength + separatorLength, tail, tailLength + 1);
    return true;
}

bool SetSettingsRootKey(const char *rootKey)
{
    // Cleared first, so that a null rootKey does not leave an earlier path in use.
    SettingsKeyPath[0] = '\0';
    return rootKey && JoinKeyPath(SettingsKeyPath, rootKey, "", PluginKeyName);
}

// Builds the full key path for subKey into path; false when no key is set or
// the path would not fit.
static bool BuildKeyPath(const char *subKey, char (&path)[SettingsKeyPathSize])
{
    if (!SettingsKeyPath[0])
        return false;
    // An empty subKey drops the separator as well, giving the settings key itself without a
    // trailing backslash.
    return JoinKeyPath(path, SettingsKeyPath, subKey[0] ? "\\" : "", subKey);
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
    // Unlike RegCreateKeyExA, this fails on a missing key, so reading adds nothing to the
    // registry.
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
        // Goes in as the room in *value and comes back as the length of the stored data.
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
    // The result can be ignored, since value is set on failure too.
    ReadSettingDword(root, subKey, valueName, &value, defaultValue);
    return value;
}
