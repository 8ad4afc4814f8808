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

// The bytes each file must hold: the licence on top (if any), then the
// skeleton of BenchModuleName with CR LF line ends.
std::string ExpectedSourceBytes();
std::string ExpectedHeaderBytes();

// Text the plugin puts on top of each file from now on, as it must stand
// there (placeholders filled in, CR LF line ends).
void PutLicenceOnTop(const std::string &source, const std::string &header);

// True when both files exist and hold exactly their expected bytes.
bool ModuleFilesMatch();

// Deletes both files, if they are there.
void RemoveModuleFiles();
