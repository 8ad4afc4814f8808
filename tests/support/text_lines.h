// A text's lines, without their LF; the last one ended or not.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> TextLines(const std::string &text)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}
