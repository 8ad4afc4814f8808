/*
 * Keeps named lists of entries in the current user's registry, a key for each list and a value for
 * each entry. AddToHistory loads the list, changes it in memory and writes it back whole.
 */
#include "history.h"

#include <windows.h>

#include <algorithm>

const wchar_t HistoryRootKey[] = L"Software\\PlugHost\\SavedDialogHistory";

namespace {

const size_t HistorySize = 16;

std::wstring KeyOf(const std::wstring &name)
{
    return std::wstring(HistoryRootKey) + L"\\" + name;
}

std::wstring LineName(size_t index)
{
    return L"Line" + std::to_wstring(index);
}

bool ReadLine(HKEY key, size_t index, std::wstring *entry)
{
    wchar_t buffer[1024];
    // Sizes are in bytes. Room for one unit is held back for the zero added below, since a
    // registry string may be stored without one. An entry too long for the buffer fails to read.
    DWORD type = 0, size = sizeof(buffer) - sizeof(wchar_t);
    if (RegQueryValueExW(key, LineName(index).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE *>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    buffer[size / sizeof(wchar_t)] = L'\0';
    *entry = buffer;
    return true;
}

void WriteLines(HKEY key, const std::vector<std::wstring> &entries)
{
    // Goes over all the slots, not just the entries, so that a list now shorter leaves no old
    // lines behind.
    for (size_t i = 0; i < HistorySize; ++i) {
        std::wstring line = LineName(i);
        if (i < entries.size())
            RegSetValueExW(key, line.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE *>(entries[i].c_str()),
                           static_cast<DWORD>((entries[i].size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key, line.c_str());
    }
}

}  // namespace

std::vector<std::wstring> LoadHistory(const std::wstring &name)
{
    std::vector<std::wstring> entries;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyOf(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return entries;
    std::wstring entry;
    // Stops at the first line missing or unreadable; lines after such a gap are not loaded.
    for (size_t i = 0; i < HistorySize && ReadLine(key, i, &entry); ++i)
        entries.push_back(entry);
    RegCloseKey(key);
    return entries;
}

void AddToHistory(const std::wstring &name, const std::wstring &entry)
{
    if (entry.empty())
        return;
    std::vector<std::wstring> entries = LoadHistory(name);
    // The comparison is exact, so entries that differ in case are both kept.
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    entries.insert(entries.begin(), entry);
    if (entries.size() > HistorySize)
        entries.resize(HistorySize);

    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyOf(name).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    WriteLines(key, entries);
    RegCloseKey(key);
}
