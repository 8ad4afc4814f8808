// The markup of help lines and their layout in a window of a given width:
// "#text#" is highlighted, "~text~@Topic@" is a link to a topic, "##", "~~"
// and "@@" are the characters themselves; a line starting with a space
// starts a paragraph, a line without one goes on with the paragraph before,
// and an empty line stays empty.
#pragma once

#include <string>
#include <vector>

enum class HelpStyle { Plain, Highlight, Link };

struct HelpChar {
    wchar_t ch;
    HelpStyle style;
    int link;  // index into HelpText::links for link characters, else -1
};

using HelpLine = std::vector<HelpChar>;

struct HelpText {
    std::vector<HelpLine> lines;
    std::vector<std::wstring> links;  // the topic each link leads to
};

// The lines as they are, markup undone, for the fixed header.
HelpText LayOutHeader(const std::vector<std::wstring> &header);

// The body's paragraphs wrapped at word boundaries to the width; a word
// longer than the width is cut.
HelpText LayOutBody(const std::vector<std::wstring> &body, int width);
