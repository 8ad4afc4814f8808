// The exact bytes a module's files must hold, spelled out line by line.
#pragma once

#include <string>

std::string ExpectedSource(const std::string &moduleName);
std::string ExpectedHeader(const std::string &moduleName);
