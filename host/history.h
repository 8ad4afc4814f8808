// The host's named history lists of edit fields, kept in the registry under
// HKCU\Software\PlugHost\SavedDialogHistory\<name> as Line0 (the newest) to
// Line15.
#pragma once

#include <string>
#include <vector>

extern const char HistoryRootKey[];

// The entries, newest first; none when the list does not exist.
std::vector<std::string> LoadHistory(const std::string &name);

// Puts the entry first: an equal entry further down is dropped, and the
// list keeps its newest entries only. An empty entry is not kept.
void AddToHistory(const std::string &name, const std::string &entry);
