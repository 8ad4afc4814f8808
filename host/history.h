// The host's named history lists of edit fields, kept in the registry under
// HKCU\Software\PlugHost\SavedDialogHistory\<name> as Line0 (the newest) to
// Line15.
#pragma once

#include <string>
#include <vector>

extern const wchar_t HistoryRootKey[];

// The entries, newest first; none when the list does not exist.
std::vector<std::wstring> LoadHistory(const std::wstring &name);

// Puts the entry first: an equal entry further down is dropped, and the
// list keeps its newest entries only. An empty entry is not kept.
void AddToHistory(const std::wstring &name, const std::wstring &entry);
