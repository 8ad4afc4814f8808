/*
 * Reads a help file into topics and looks topics up by name. ReadHelpFile decodes line by line: an
 * "@" line opens a topic, and the lines after it go to the last topic opened.
 */
#include "help_file.h"

#include <wchar.h>

#include "text_codes.h"
#include "text_lines.h"

namespace {

void AddTopicLine(HelpTopic &topic, const std::wstring &line)
{
    // The first body line, even an empty one, ends the header: a "$" line after it goes to the
    // body with its "$".
    if (topic.body.empty() && !line.empty() && line[0] == L'$')
        topic.header.push_back(line.substr(1));
    else
        topic.body.push_back(line);
}

}  // namespace

const HelpTopic *HelpFile::Find(const std::wstring &name) const
{
    // Case is ignored, and of two topics with equal names the first is found.
    for (const HelpTopic &topic : topics)
        if (_wcsicmp(topic.name.c_str(), name.c_str()) == 0)
            return &topic;
    return nullptr;
}

bool ReadHelpFile(const std::string &path, HelpFile *help)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, &lines))
        return false;
    help->path = FromFileApi(path);
    bool utf8 = !lines.empty() && HasUtf8Mark(lines[0]);
    // Lines before the first topic (".Language=", ".PluginContents=") are
    // about the file as a whole, and not shown.
    for (const std::string &bytes : lines) {
        std::wstring line = DecodeLine(bytes, utf8);
        if (!line.empty() && line[0] == L'@')
            help->topics.push_back(HelpTopic{line.substr(1), {}, {}});
        else if (!help->topics.empty())
            AddTopicLine(help->topics.back(), line);
    }
    return true;
}
