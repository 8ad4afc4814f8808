// The plugin's language (.lng) and help (.hlf) files: which one to take for
// the host's language, and the messages of a language file.
#pragma once

#include <string>
#include <vector>

// The Name of a first line ".Language=Name,Description"; empty when the
// line is not of that form.
std::string LanguageNameOf(const std::string &firstLine);

// Of the files matching pattern ("*.lng", "*.hlf") in folder, the one whose
// language is the given one, else the English one, else the first; empty
// when there is none.
std::string ChooseLanguageFile(const std::string &folder, const std::string &pattern,
                               const std::string &language);

// The languages the language and help files in the folders are in, each
// once (names compared in any case), in the order found.
std::vector<std::string> LanguagesOffered(const std::vector<std::string> &folders);

// Whether the language is one of the names, in any case.
bool HasLanguage(const std::vector<std::string> &languages, const std::string &language);

// The messages of a language file's lines: every line starting with a double
// quote, in order, its text running to the last quote with the escapes \\,
// \", \n, \r and \t undone.
std::vector<std::string> ParseMessages(const std::vector<std::string> &lines);

// The same as the 3.x host reads them: blanks may come before the quote,
// and \b and a doubled quote ("") are undone too.
std::vector<std::string> ParseNativeMessages(const std::vector<std::string> &lines);
