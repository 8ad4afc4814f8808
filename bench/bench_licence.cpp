/*
 * Builds a licence text of fixed size and fills its placeholders by plain text replacement.
 */
#include "bench_licence.h"

std::string LicenceText()
{
    std::string text = "// %FILE%: part of %MODULE%, (c) %YEAR% The Bench Authors\n";
    const std::string line = "// Permission is granted to use, copy and change this file.\n";
    // The first line has 58 bytes and each further one 60, so 16 fit: 1018 bytes.
    while (text.size() + line.size() <= LicenceSize)
        text += line;
    // Five slashes and a line end then complete 1024.
    text += std::string(LicenceSize - 1 - text.size(), '/') + "\n";
    return text;
}

static std::string Replaced(std::string text, const std::string &word, const std::string &value)
{
    // The search resumes after the inserted value, so a value containing the word cannot loop
    // forever.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
        text.replace(at, word.size(), value);
    return text;
}

std::string FilledLicence(const std::string &fileName, const std::string &module, int year)
{
    std::string text = Replaced(LicenceText(), "%FILE%", fileName);
    text = Replaced(text, "%MODULE%", module);
    return Replaced(text, "%YEAR%", std::to_string(year));
}
