// Reading the host's text files (.lng, .hlf): bytes as they are, split into
// lines at LF with the CR of a CR LF taken off.
#pragma once

#include <string>
#include <vector>

bool ReadTextLines(const std::string &path, std::vector<std::string> *lines);
