// A plugin's help file (.hlf): its topics, each with its fixed header lines
// and its body lines, markup still in them.
#pragma once

#include <string>
#include <vector>

struct HelpTopic {
    std::string name;                 // from the line "@Name"
    std::vector<std::string> header;  // the "$" lines right after it, "$" taken off
    std::vector<std::string> body;    // the lines up to the next "@" line
};

struct HelpFile {
    std::string path;
    std::vector<HelpTopic> topics;

    const HelpTopic *Find(const std::string &name) const;
};

bool ReadHelpFile(const std::string &path, HelpFile *help);
