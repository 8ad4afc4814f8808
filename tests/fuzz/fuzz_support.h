// What the fuzz targets share: a broken rule ends the run as a crash, so
// that libFuzzer keeps the input that broke it, and a folder of the run's
// own for the files a target reads.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// Ends the run with the rule's text when it does not hold.
#define FUZZ_REQUIRE(rule) RequireRule((rule), #rule, __FILE__, __LINE__)
void RequireRule(bool holds, const char *rule, const char *file, int line);

// A fresh folder below the current one (the target's own in the tree),
// made once per run and removed at its end.
const std::string &FuzzFolder();

// Writes the bytes as the whole file; false when that fails.
bool WriteWholeFile(const std::string &path, const uint8_t *data, size_t size);

enum { MaxReadSize = 64 * 1024 };

// The whole file's bytes, through the file port; a file it cannot read
// whole, or one over MaxReadSize, ends the run.
std::string ReadWholeFile(const std::string &path);

// The wide letters of a UTF-8 path, as the file port takes names.
std::wstring WidePath(const std::string &path);
