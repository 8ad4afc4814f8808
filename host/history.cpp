#include "history.h"

#include <windows.h>

#include <algorithm>

const char HistoryRootKey[] = "Software\\PlugHost\\SavedDialogHistory";

namespace {

const size_t HistorySize = 16;

std::string KeyOf(const std::string &name)
{
    return std::string(HistoryRootKey) + "\\" + name;
}

std::string LineName(size_t index)
{
    return "Line" + std::to_string(index);
}

bool ReadLine(HKEY key, size_t index, std::string *entry)
{
    char buffer[1024];
    DWORD type = 0, size = sizeof(buffer) - 1;
    if (RegQueryValueExA(key, LineName(index).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE *>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    buffer[size] = '\0';
    *entry = buffer;
    return true;
}

void WriteLines(HKEY key, const std::vector<std::string> &entries)
{
    for (size_t i = 0; i < HistorySize; ++i) {
        std::string line = LineName(i);
        if (i < entries.size())
            RegSetValueExA(key, line.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE *>(entries[i].c_str()),
                           static_cast<DWORD>(entries[i].size() + 1));
        else
            RegDeleteValueA(key, line.c_str());
    }
}

}  // namespace

std::vector<std::string> LoadHistory(const std::string &name)
{
    std::vector<std::string> entries;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyOf(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return entries;
    std::string entry;
    for (size_t i = 0; i < HistorySize && ReadLine(key, i, &entry); ++i)
        entries.push_back(entry);
    RegCloseKey(key);
    return entries;
}

void AddToHistory(const std::string &name, const std::string &entry)
{
    if (entry.empty())
        return;
    std::vector<std::string> entries = LoadHistory(name);
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    entries.insert(entries.begin(), entry);
    if (entries.size() > HistorySize)
        entries.resize(HistorySize);

    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyOf(name).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    WriteLines(key, entries);
    RegCloseKey(key);
}
