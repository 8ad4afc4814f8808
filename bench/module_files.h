// The module the bench makes each run, and what its two files must hold.
#pragma once

#include <string>
#include <vector>

// The name the bench's host types into the dialog; the files go into the
// current folder.
extern const char BenchModuleName[];
extern const char BenchSourceName[];  // the C++ source, BenchModuleName + ".cpp"
extern const char BenchHeaderName[];  // BenchModuleName + ".h"

// The files' text as the plugin produces it with LF line ends, in the pieces
// the plugin writes them in.
std::vector<std::string> SourcePieces(const std::string &moduleName);
std::vector<std::string> HeaderPieces(const std::string &moduleName);

// The pieces joined, with LF or with CR LF line ends.
std::string JoinPieces(const std::vector<std::string> &pieces);
std::string WithCrLf(const std::string &text);

// True when both files exist and hold exactly the bytes of BenchModuleName.
bool ModuleFilesMatch();

// Deletes both files, if they are there.
void RemoveModuleFiles();
