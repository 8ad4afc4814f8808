// A plugin's help file (.hlf): its topics, each with its fixed header lines
// and its body lines, markup still in them.
#pragma once

#include <string>
#include <vector>

struct HelpTopic {
    std::wstring name;                 // from the line "@Name"
    std::vector<std::wstring> header;  // the "$" lines right after it, "$" taken off
    std::vector<std::wstring> body;    // the lines up to the next "@" line
};

struct HelpFile {
    std::wstring path;
    std::vector<HelpTopic> topics;

    const HelpTopic *Find(const std::wstring &name) const;
};

// A file with a UTF-8 byte-order mark is read as UTF-8, else in the host's
// code page.
bool ReadHelpFile(const std::string &path, HelpFile *help);
