#include "help_text.h"

#include "text_width.h"

namespace {

// Undoes the markup of one line; links found are added to text.links.
HelpLine ParseMarkup(const std::wstring &line, HelpText &text)
{
    HelpLine parsed;
    bool highlight = false;
    int link = -1;  // inside "~...~" while not -1
    for (size_t i = 0; i < line.size(); ++i) {
        wchar_t ch = line[i];
        bool doubled = i + 1 < line.size() && line[i + 1] == ch;
        if ((ch == L'#' || ch == L'~' || ch == L'@') && doubled) {
            ++i;  // "##", "~~", "@@": the character itself
        } else if (ch == L'#') {
            highlight = !highlight;
            continue;
        } else if (ch == L'~' && link < 0) {
            link = static_cast<int>(text.links.size());
            text.links.push_back(L"");
            continue;
        } else if (ch == L'~') {
            // The topic follows as "@Topic@".
            size_t open = i + 1, close = line.find(L'@', open + 1);
            if (open < line.size() && line[open] == L'@' && close != std::wstring::npos) {
                text.links[link] = line.substr(open + 1, close - open - 1);
                i = close;
            }
            link = -1;
            continue;
        }
        HelpStyle style = link >= 0 ? HelpStyle::Link
                                    : highlight ? HelpStyle::Highlight : HelpStyle::Plain;
        parsed.push_back(HelpChar{ch, style, link});
    }
    return parsed;
}

bool IsSpace(const HelpChar &c)
{
    return c.ch == L' ';
}

std::wstring TextOf(HelpLine::const_iterator begin, HelpLine::const_iterator end)
{
    std::wstring text;
    for (HelpLine::const_iterator c = begin; c != end; ++c)
        text += c->ch;
    return text;
}

// The columns the line takes on the screen.
size_t Columns(const HelpLine &line)
{
    return static_cast<size_t>(ColumnsOf(TextOf(line.begin(), line.end())));
}

// A line longer than the columns, cut between whole characters.
void CutToFit(HelpLine &line, size_t columns)
{
    line.resize(FittingStart(TextOf(line.begin(), line.end()), static_cast<int>(columns)));
}

// Paragraphs of the body, each as one long line; an empty line stays an
// empty paragraph.
std::vector<std::wstring> JoinParagraphs(const std::vector<std::wstring> &body)
{
    std::vector<std::wstring> paragraphs;
    bool open = false;
    for (const std::wstring &line : body) {
        if (line.empty()) {
            paragraphs.push_back(L"");
            open = false;
        } else if (open && line[0] != L' ') {
            paragraphs.back() += L" " + line;
        } else {
            paragraphs.push_back(line);
            open = true;
        }
    }
    return paragraphs;
}

// Wraps one parsed paragraph to the columns; later lines keep the first
// line's indent.
// Spaces between words stay as they are, so that columns line up; where
// the line breaks they go.
void Wrap(const HelpLine &paragraph, int width, std::vector<HelpLine> &out)
{
    size_t limit = width > 0 ? static_cast<size_t>(width) : 1;
    size_t indent = 0;
    while (indent < paragraph.size() && IsSpace(paragraph[indent]))
        ++indent;
    HelpLine current(paragraph.begin(), paragraph.begin() + indent);
    bool lineHasWords = false;
    size_t i = indent;
    while (i < paragraph.size()) {
        size_t spaces = i;  // the spaces before the word
        while (i < paragraph.size() && IsSpace(paragraph[i]))
            ++i;
        size_t word = i;
        while (i < paragraph.size() && !IsSpace(paragraph[i]))
            ++i;
        if (word == i)
            break;  // only spaces were left
        size_t gap = lineHasWords ? word - spaces : 0;
        size_t wordColumns = static_cast<size_t>(
            ColumnsOf(TextOf(paragraph.begin() + word, paragraph.begin() + i)));
        if (lineHasWords && Columns(current) + gap + wordColumns > limit) {
            out.push_back(current);
            current.assign(paragraph.begin(), paragraph.begin() + indent);
            gap = 0;
        }
        current.insert(current.end(), paragraph.begin() + word - gap, paragraph.begin() + i);
        if (Columns(current) > limit)
            CutToFit(current, limit);
        lineHasWords = true;
    }
    out.push_back(current);
}

}  // namespace

HelpText LayOutHeader(const std::vector<std::wstring> &header)
{
    HelpText text;
    for (const std::wstring &line : header)
        text.lines.push_back(ParseMarkup(line, text));
    return text;
}

HelpText LayOutBody(const std::vector<std::wstring> &body, int width)
{
    HelpText text;
    for (const std::wstring &paragraph : JoinParagraphs(body))
        Wrap(ParseMarkup(paragraph, text), width, text.lines);
    return text;
}
