/*
 * Shows help topics in a box and handles its keys until Esc. ShowHelp keeps the names of the
 * topics left behind as a stack, while HelpWindow holds the topic laid out, its scroll position
 * and the selected link. Open comes before drawing or scrolling, since it lays the topic out and
 * sets the rows of the box. Each turn of the loop then draws the window anew and waits for one
 * key.
 */
#include "help_view.h"

#include <algorithm>
#include <vector>

#include "drawing.h"
#include "glyphs.h"
#include "help_text.h"
#include "host_texts.h"
#include "palette.h"
#include "text_width.h"

namespace {

// The box leaves room for the shadow and a little of what is behind it.
const int MostWidth = 76;
// Columns left free in all: the centred box has two on each side.
const int ScreenMargin = 4;
// Scrolling by this much reaches either end of any topic.
const int WholeTopic = 1 << 20;

struct HelpPage {
    HelpText header;
    HelpText body;
};

// A name that is not found still gives a page, whose body says so, so following a dead link opens
// a window that Backspace can leave.
HelpPage LayOutTopic(const HelpFile &help, const std::wstring &name, int width)
{
    HelpPage page;
    const HelpTopic *topic = help.Find(name);
    if (topic) {
        page.header = LayOutHeader(topic->header);
        page.body = LayOutBody(topic->body, width);
    } else {
        page.body = LayOutBody({L" " + HostString(HostText::TopicMissing, {name, help.path})},
                               width);
    }
    return page;
}

// Links count from 0, so a selectedLink of -1 leaves every link in the plain link colour; the
// header is drawn that way, as Tab picks body links only.
WORD HelpAttributes(const HelpChar &c, int selectedLink)
{
    switch (c.style) {
    case HelpStyle::Highlight: return palette::HelpHighlight;
    case HelpStyle::Link: return c.link == selectedLink ? palette::HelpSelectedLink : palette::HelpLink;
    default: return palette::HelpText;
    }
}

// Each character in its columns, in the colours of its first unit.
void DrawHelpLine(Screen &screen, int x, int y, const HelpLine &line, int selectedLink)
{
    std::wstring text;
    for (const HelpChar &c : line)
        text += c.ch;
    // The text has one unit for each HelpChar, so a glyph's position in it is also its index in
    // the line.
    for (const Glyph &glyph : GlyphsOf(text))
        x += screen.Write(x, y, text.substr(glyph.at, glyph.length),
                          HelpAttributes(line[glyph.at], selectedLink));
}

// The first body line that shows a link, or -1.
int LineOfLink(const HelpText &body, int link)
{
    for (size_t y = 0; y < body.lines.size(); ++y)
        for (const HelpChar &c : body.lines[y])
            if (c.link == link)
                return static_cast<int>(y);
    return -1;
}

// The window over one topic; keeps its own scroll position and selection.
class HelpWindow {
public:
    HelpWindow(Ui &ui, const HelpFile &help) : ui_(ui), help_(help)
    {
        // The columns are fixed here, before Open, which wraps the text to them. On a screen 80
        // wide the box takes columns 2 to 77.
        const Screen &screen = ui.screen;
        int width = std::min(MostWidth, screen.Width() - ScreenMargin);
        frame_.left = (screen.Width() - width) / 2;
        frame_.right = frame_.left + width - 1;
    }

    void Open(const std::wstring &name)
    {
        topic_ = name;
        page_ = LayOutTopic(help_, name, TextWidth());
        int headerRows = static_cast<int>(page_.header.lines.size());
        headerRows_ = headerRows ? headerRows + 1 : 0;  // and the separator under them
        // Two rows of frame, the header with its separator, and the body: 3 header lines and 10
        // body lines make 2 + 4 + 10 = 16 rows. A longer topic is held to the screen's height less
        // 2, and its body scrolls.
        int height = 2 + headerRows_ + static_cast<int>(page_.body.lines.size());
        height = std::min(height, ui_.screen.Height() - 2);
        frame_.top = (ui_.screen.Height() - height) / 2;
        frame_.bottom = frame_.top + height - 1;
        top_ = 0;
        selectedLink_ = page_.body.links.empty() ? -1 : 0;
    }

    const std::wstring &Topic() const { return topic_; }
    std::wstring SelectedTopic() const
    {
        return selectedLink_ < 0 ? std::wstring() : page_.body.links[selectedLink_];
    }

    void Draw()
    {
        Screen &screen = ui_.screen;
        // The fill comes first: rows past the end of the body are not drawn below and stay blank
        // from it.
        screen.Fill(frame_, L' ', palette::HelpText);
        DrawFrame(screen, frame_, FrameStyle::Double, palette::HelpText);
        DrawFrameTitle(screen, frame_, HostString(HostText::Help), palette::HelpText);
        int x = frame_.left + 2, y = frame_.top + 1;
        // y moves down past the header and the separator, and so ends at the first body row, where
        // the scroll bar starts too.
        for (const HelpLine &line : page_.header.lines)
            DrawHelpLine(screen, x, y++, line, -1);
        if (headerRows_)
            DrawSeparator(screen, frame_, y++, palette::HelpText);
        for (int row = 0; row < BodyRows(); ++row) {
            size_t index = top_ + row;
            if (index < page_.body.lines.size())
                DrawHelpLine(screen, x, y + row, page_.body.lines[index], selectedLink_);
        }
        DrawScrollBar(screen, y);
        DrawShadow(screen, frame_);
        screen.HideCursor();
    }

    void Scroll(int by)
    {
        // The last top line that still fills the window: 30 lines in 10 rows give 20. A body that
        // fits gives 0, so it can't scroll, and any step too large stops at an end.
        int last = std::max(0, static_cast<int>(page_.body.lines.size()) - BodyRows());
        top_ = std::max(0, std::min(last, top_ + by));
    }

    // At least 1, so that paging moves even where no body row fits.
    int PageRows() const { return std::max(1, BodyRows()); }

    void SelectLink(int step)
    {
        int count = static_cast<int>(page_.body.links.size());
        if (count == 0)
            return;
        // Adding count keeps the sum from going below zero on a step back: with 3 links, from link
        // 0, (0 - 1 + 3) % 3 = 2, the last.
        selectedLink_ = (selectedLink_ + step + count) % count;
        int line = LineOfLink(page_.body, selectedLink_);
        if (line < top_)
            Scroll(line - top_);
        else if (line >= top_ + BodyRows())
            Scroll(line - (top_ + BodyRows()) + 1);
    }

private:
    void DrawScrollBar(Screen &screen, int firstRow) const
    {
        int rows = BodyRows(), lines = static_cast<int>(page_.body.lines.size());
        // Past this check lines - rows is above zero, so the division below is sound.
        if (lines <= rows || rows <= 0)
            return;
        // The thumb is on the first row at the top of the body and on the last at its end: with 30
        // lines in 10 rows, top_ 10 puts it 10 * 9 / 20 = 4 rows down.
        int thumb = firstRow + top_ * (rows - 1) / (lines - rows);
        for (int y = firstRow; y < firstRow + rows; ++y)
            screen.Put(frame_.right, y, y == thumb ? glyphs::ScrollThumb : glyphs::ScrollTrack, palette::HelpText);
    }

    int TextWidth() const { return frame_.Width() - 4; }
    int BodyRows() const { return frame_.Height() - 2 - headerRows_; }

    Ui &ui_;
    // Held by reference, so the help file must outlive the window.
    const HelpFile &help_;
    Rect frame_ = {};
    std::wstring topic_;
    HelpPage page_;
    int headerRows_ = 0;
    int top_ = 0;
    int selectedLink_ = -1;
};

}  // namespace

void ShowHelp(Ui &ui, const HelpFile &help, const std::wstring &topicName)
{
    WindowArea area(ui);
    HelpWindow window(ui, help);
    std::vector<std::wstring> visited;
    window.Open(topicName);
    for (;;) {
        area.Clear();
        window.Draw();
        Key key = ui.WaitKey();
        switch (key.code) {
        case KeyCode::Esc: return;
        case KeyCode::Up: window.Scroll(-1); break;
        case KeyCode::Down: window.Scroll(1); break;
        case KeyCode::PageUp: window.Scroll(-window.PageRows()); break;
        case KeyCode::PageDown: window.Scroll(window.PageRows()); break;
        case KeyCode::Home: window.Scroll(-WholeTopic); break;
        case KeyCode::End: window.Scroll(WholeTopic); break;
        case KeyCode::Tab: window.SelectLink(1); break;
        case KeyCode::ShiftTab: window.SelectLink(-1); break;
        case KeyCode::Enter:
            // A link written without "@Topic@" has an empty topic and leads nowhere.
            if (!window.SelectedTopic().empty()) {
                visited.push_back(window.Topic());
                window.Open(window.SelectedTopic());
            }
            break;
        case KeyCode::Backspace:
            if (!visited.empty()) {
                // The name is a reference into visited, so it is popped only after Open has used
                // it. The topic opens at its top again, with its first link selected.
                window.Open(visited.back());
                visited.pop_back();
            }
            break;
        default: break;
        }
    }
}
