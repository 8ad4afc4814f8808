/*
 * Reads a whole file into memory and splits it into lines of raw bytes, leaving decoding to the
 * caller. The lines are added to those already in the vector.
 */
#include "text_lines.h"

#include "host_files.h"

bool ReadTextLines(const std::string &path, std::vector<std::string> *lines)
{
    FILE *file = OpenHostFile(path, L"rb");
    if (!file)
        return false;
    std::string content;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
        content.append(buffer, got);
    fclose(file);

    size_t start = 0;
    // A final LF starts no further line: "a\r\nb\n" gives "a" and "b".
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines->push_back(line);
        start = end + 1;
    }
    return true;
}
