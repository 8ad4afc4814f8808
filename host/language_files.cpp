/*
 * Reads the language named in the first line of plugin files, to choose a file or list the
 * languages on offer, and extracts the quoted messages from a language file's lines. Choosing and
 * listing both take the name from LanguageOfFile and compare it through SameName. The two message
 * parsers share one path, in which the native flag turns on the extra rules.
 */
#include "language_files.h"

#include <string.h>

#include "folders.h"
#include "text_lines.h"

namespace {

const char LanguagePrefix[] = ".Language=";

bool SameName(const std::string &a, const std::string &b)
{
    return _stricmp(a.c_str(), b.c_str()) == 0;
}

std::string LanguageOfFile(const std::string &path)
{
    // A file that cannot be read, has no lines or has no language line gives an empty name, not an
    // error.
    std::vector<std::string> lines;
    if (!ReadTextLines(path, &lines) || lines.empty())
        return "";
    // A file in UTF-8 starts with its byte-order mark.
    const std::string mark = "\xEF\xBB\xBF";
    // The mark has to go first, since LanguageNameOf looks for its prefix at the very start of the
    // line.
    std::string first = lines[0].compare(0, mark.size(), mark) == 0 ? lines[0].substr(mark.size())
                                                                    : lines[0];
    return LanguageNameOf(first);
}

char Unescaped(char ch)
{
    switch (ch) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'b': return '\b';
    default: return ch;  // \\ and \" stand for themselves
    }
}

// The line must begin with its opening quote; MessagesOf cuts off any blanks before it.
std::string MessageOfLine(const std::string &line, bool native)
{
    // Searching from the end keeps quotes inside the text. Index 0 means that only the opening
    // quote was found.
    size_t end = line.rfind('"');
    if (end == 0)
        end = line.size();  // no closing quote: the text runs to the line's end
    const char *escapes = native ? "\\\"nrtb" : "\\\"nrt";
    std::string text;
    for (size_t i = 1; i < end; ++i) {
        // A backslash before any other character stays in the text, and so does one that is last
        // before the end.
        bool escape = line[i] == '\\' && i + 1 < end && strchr(escapes, line[i + 1]) != nullptr;
        bool doubled = native && line[i] == '"' && i + 1 < end && line[i + 1] == '"';
        // ++i consumes both characters of a pair: the native line "a""b" gives a"b, while the
        // other parser keeps both quotes.
        text += escape ? Unescaped(line[++i]) : doubled ? line[++i] : line[i];
    }
    return text;
}

std::vector<std::string> MessagesOf(const std::vector<std::string> &lines, bool native)
{
    std::vector<std::string> messages;
    for (const std::string &line : lines) {
        // The 3.x host lets blanks come before the opening quote.
        size_t start = native ? line.find_first_not_of(" \t") : 0;
        // Lines without an opening quote are skipped and take no place in the result, so a
        // message's index counts quoted lines only.
        if (start != std::string::npos && start < line.size() && line[start] == '"')
            messages.push_back(MessageOfLine(line.substr(start), native));
    }
    return messages;
}

}  // namespace

std::string LanguageNameOf(const std::string &firstLine)
{
    // sizeof counts the terminating zero too; without it the prefix is 10 characters long.
    size_t prefix = sizeof(LanguagePrefix) - 1;
    if (firstLine.compare(0, prefix, LanguagePrefix) != 0)
        return "";
    std::string rest = firstLine.substr(prefix);
    // With no comma find gives npos, and substr then takes the whole rest.
    return rest.substr(0, rest.find(','));
}

std::string ChooseLanguageFile(const std::string &folder, const std::string &pattern,
                               const std::string &language)
{
    std::vector<std::string> files = ListFiles(folder, pattern);
    if (files.empty())
        return "";
    // All files are tried for the asked language before any is tried for English, so an English
    // file early in the list does not win over a later match.
    for (const char *wanted : {language.c_str(), "English"})
        for (const std::string &file : files)
            if (SameName(LanguageOfFile(file), wanted))
                return file;
    return files.front();
}

std::vector<std::string> LanguagesOffered(const std::vector<std::string> &folders)
{
    std::vector<std::string> languages;
    for (const std::string &folder : folders)
        for (const char *pattern : {"*.lng", "*.hlf"})
            for (const std::string &file : ListFiles(folder, pattern)) {
                // The spelling found first is the one kept.
                std::string language = LanguageOfFile(file);
                if (!language.empty() && !HasLanguage(languages, language))
                    languages.push_back(language);
            }
    return languages;
}

bool HasLanguage(const std::vector<std::string> &languages, const std::string &language)
{
    for (const std::string &known : languages)
        if (SameName(known, language))
            return true;
    return false;
}

std::vector<std::string> ParseMessages(const std::vector<std::string> &lines)
{
    return MessagesOf(lines, false);
}

std::vector<std::string> ParseNativeMessages(const std::vector<std::string> &lines)
{
    return MessagesOf(lines, true);
}
