// The command line of plughost.
#pragma once

#include <string>

struct Options {
    std::string pluginsFolder;  // empty: the built plugins next to the host
    std::string language = "English";
    bool languageAsked = false;  // --lang given: a language no plugin has is refused
    unsigned codePage = 0;      // 0: the system's OEM code page, which it must be
    bool scripted = false;      // keys from keysText instead of the console
    std::wstring keysText;
    std::string screenFile;
    std::string attributesFile;
    int width = 0, height = 0;  // 0: the console's size, or 80 x 25 without one
    bool wholeFrames = false;   // every frame drawn whole on the console
    bool showUsage = false;
};

extern const char Usage[];

// The smallest screen every window of the host works on, and the largest
// --size takes.
const int SmallestWidth = 20, SmallestHeight = 10;
const int LargestWidth = 1000, LargestHeight = 1000;

// False, with the reason, for an unknown option or a missing or bad value.
bool ParseOptions(int argc, wchar_t **argv, Options *options, std::string *error);
