// SettingsControl: the host's own settings store for native plugins, in the
// registry under HKCU\Software\PlugHost\PluginsData\{GUID} (LocalPluginsData
// for PSL_LOCAL), keyed by the plugin's GUID as the real host keys its
// files. As there, what SCTL_SET writes is committed by SCTL_FREE.
#include <map>
#include <string>

#include "services3.h"

using namespace far3;

namespace {

// The closing backslash is needed because Create appends the GUID's text directly; HostSettingsKey
// has none since it is used as it stands.
const wchar_t StoreKey[] = L"Software\\PlugHost\\PluginsData\\";
const wchar_t LocalStoreKey[] = L"Software\\PlugHost\\LocalPluginsData\\";
const wchar_t HostSettingsKey[] = L"Software\\PlugHost\\Settings";

// A setting held in memory, set by the plugin or read from the registry. The type says which of
// number and text counts; Get and Commit look at it before using either.
struct PendingValue {
    FARSETTINGSTYPES type;
    unsigned long long number;
    std::wstring text;
};

// What a plugin's settings handle points to. Create allocates it and SCTL_FREE deletes it, so the
// pending values and lastText live exactly as long as the handle.
struct SettingsSession {
    std::wstring key;
    // Keyed by name, so setting a name again replaces the earlier value before anything reaches
    // the registry.
    std::map<std::wstring, PendingValue> pending;
    std::wstring lastText;  // what an FST_STRING GET points to, until the next call
};

bool IsZero(const GUID &guid)
{
    static const GUID zero = {};
    return memcmp(&guid, &zero, sizeof(guid)) == 0;
}

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case.
std::wstring GuidText(const GUID &guid)
{
    wchar_t text[40];
    // The text is 38 characters, which with its null takes 39 of the 40. The first two bytes of
    // Data4 form the fourth group and the other six the last.
    swprintf(text, 40, L"{%08lX-%04hX-%04hX-%02hhX%02hhX-%02hhX%02hhX%02hhX%02hhX%02hhX%02hhX}",
             guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
             guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

// Turns away the two usual empty handles. Another value is taken as a session pointer without a
// check, so it must come from Create and not have been freed yet.
SettingsSession *SessionOf(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? nullptr
                                                               : static_cast<SettingsSession *>(handle);
}

intptr_t Create(intptr_t location, FarSettingsCreate *create)
{
    // StructSize is checked before Guid is read or Handle written, so a caller with a smaller
    // record gets 0 and its record is left alone. A larger one is accepted.
    if (create == nullptr || create->StructSize < sizeof(FarSettingsCreate) ||
        (location != PSL_ROAMING && location != PSL_LOCAL))
        return 0;
    SettingsSession *session = new SettingsSession();
    // The location picks the store for a plugin's GUID; for the zero GUID it must still be valid
    // but makes no difference to the key. The registry itself is not touched until a read or a
    // commit.
    session->key = IsZero(create->Guid)
                       ? std::wstring(HostSettingsKey)
                       : (location == PSL_LOCAL ? LocalStoreKey : StoreKey) + GuidText(create->Guid);
    create->Handle = session;
    return 1;
}

// Opens the key afresh for each read, so it sees what other sessions have committed meanwhile. A
// missing key, a missing value or another registry type gives false, and Get then answers 0.
bool ReadStored(const SettingsSession &session, const wchar_t *name, PendingValue *value)
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, session.key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    BYTE data[4096];
    DWORD type = 0, size = sizeof(data) - sizeof(wchar_t);
    bool found = RegQueryValueExW(key, name, nullptr, &type, data, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (found && type == REG_QWORD && size == sizeof(unsigned long long)) {
        value->type = FST_QWORD;
        memcpy(&value->number, data, sizeof(value->number));
        return true;
    }
    if (found && type == REG_SZ) {
        value->type = FST_STRING;
        // The size is in bytes and counts the stored null: "ab" comes back as 6 bytes, so 3
        // characters, and the loop below takes the null off.
        value->text.assign(reinterpret_cast<const wchar_t *>(data), size / sizeof(wchar_t));
        while (!value->text.empty() && value->text.back() == L'\0')
            value->text.pop_back();
        return true;
    }
    return false;
}

// The conditions Get and Set share: values lie directly under the root, have a name, and are
// either a number or a string. Subkeys are refused.
bool ValidItem(const FarSettingsItem *item)
{
    return item != nullptr && item->StructSize >= sizeof(FarSettingsItem) && item->Root == FSSF_ROOT &&
           item->Name != nullptr && (item->Type == FST_QWORD || item->Type == FST_STRING);
}

intptr_t Get(SettingsSession &session, FarSettingsItem *item)
{
    if (!ValidItem(item))
        return 0;
    PendingValue value;
    // Pending values come before stored ones, so a plugin reads back what it has set in this
    // session though it is not committed yet.
    auto pending = session.pending.find(item->Name);
    if (pending != session.pending.end())
        value = pending->second;
    else if (!ReadStored(session, item->Name, &value))
        return 0;
    // There is no conversion between types: asking for a string where a number is held fails, and
    // the item is left unchanged.
    if (value.type != item->Type)
        return 0;
    if (value.type == FST_QWORD) {
        item->Number = value.number;
    } else {
        // The local value dies on return, so the text is kept in the session and the plugin gets a
        // pointer into that copy. The next string read replaces it.
        session.lastText = value.text;
        item->String = session.lastText.c_str();
    }
    return 1;
}

// Copies the name and text into the session, so the plugin may release its own strings after the
// call. Other sessions do not see the value until this one is freed.
intptr_t Set(SettingsSession &session, const FarSettingsItem *item)
{
    if (!ValidItem(item) || (item->Type == FST_STRING && item->String == nullptr))
        return 0;
    PendingValue value{item->Type, 0, L""};
    if (item->Type == FST_QWORD)
        value.number = item->Number;
    else
        value.text = item->String;
    session.pending[item->Name] = value;
    return 1;
}

void Commit(const SettingsSession &session)
{
    // A session that set nothing leaves the registry as it was, without even creating the key.
    if (session.pending.empty())
        return;
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, session.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const auto &entry : session.pending) {
        const PendingValue &value = entry.second;
        // Written with the types ReadStored accepts. A string's size includes its null, as REG_SZ
        // expects: "ab" is (2 + 1) * 2 = 6 bytes.
        if (value.type == FST_QWORD)
            RegSetValueExW(key, entry.first.c_str(), 0, REG_QWORD,
                           reinterpret_cast<const BYTE *>(&value.number), sizeof(value.number));
        else
            RegSetValueExW(key, entry.first.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE *>(value.text.c_str()),
                           static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
}

}  // namespace

intptr_t WINAPI HostSettingsControl(HANDLE handle, FAR_SETTINGS_CONTROL_COMMANDS command,
                                    intptr_t param1, void *param2)
{
    // Handled before the handle is looked at, since no session exists yet; the new one goes back
    // through param2.
    if (command == SCTL_CREATE)
        return Create(param1, static_cast<FarSettingsCreate *>(param2));
    SettingsSession *session = SessionOf(handle);
    if (session == nullptr)
        return 0;
    switch (command) {
    case SCTL_GET: return Get(*session, static_cast<FarSettingsItem *>(param2));
    case SCTL_SET: return Set(*session, static_cast<const FarSettingsItem *>(param2));
    case SCTL_FREE:
        // The commit must come before the delete, as the pending values live in the session.
        // Afterwards the handle and the last string given out are no longer valid.
        Commit(*session);
        delete session;
        return 1;
    default: return 0;
    }
}
