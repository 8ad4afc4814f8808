#include "drawing.h"

#include <ctype.h>

#include "glyphs.h"
#include "palette.h"

namespace {

struct FrameGlyphs {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

const FrameGlyphs SingleGlyphs = {glyphs::SingleTopLeft,    glyphs::SingleTopRight,
                                  glyphs::SingleBottomLeft, glyphs::SingleBottomRight,
                                  glyphs::SingleHorizontal, glyphs::SingleVertical};
const FrameGlyphs DoubleGlyphs = {glyphs::DoubleTopLeft,    glyphs::DoubleTopRight,
                                  glyphs::DoubleBottomLeft, glyphs::DoubleBottomRight,
                                  glyphs::DoubleHorizontal, glyphs::DoubleVertical};

}  // namespace

void DrawFrame(Screen &screen, const Rect &frame, FrameStyle style, WORD attributes)
{
    const FrameGlyphs &g = style == FrameStyle::Double ? DoubleGlyphs : SingleGlyphs;
    for (int x = frame.left + 1; x < frame.right; ++x) {
        screen.Put(x, frame.top, g.horizontal, attributes);
        screen.Put(x, frame.bottom, g.horizontal, attributes);
    }
    for (int y = frame.top + 1; y < frame.bottom; ++y) {
        screen.Put(frame.left, y, g.vertical, attributes);
        screen.Put(frame.right, y, g.vertical, attributes);
    }
    screen.Put(frame.left, frame.top, g.topLeft, attributes);
    screen.Put(frame.right, frame.top, g.topRight, attributes);
    screen.Put(frame.left, frame.bottom, g.bottomLeft, attributes);
    screen.Put(frame.right, frame.bottom, g.bottomRight, attributes);
}

void DrawFrameTitle(Screen &screen, const Rect &frame, const std::string &title, WORD attributes)
{
    if (title.empty())
        return;
    std::string shown = " " + title + " ";
    int inside = frame.Width() - 2;
    if (static_cast<int>(shown.size()) > inside)
        shown.resize(inside > 0 ? inside : 0);
    int x = frame.left + 1 + (inside - static_cast<int>(shown.size())) / 2;
    screen.Write(x, frame.top, shown, attributes);
}

void DrawSeparator(Screen &screen, const Rect &frame, int y, WORD attributes)
{
    for (int x = frame.left + 1; x < frame.right; ++x)
        screen.Put(x, y, glyphs::SingleHorizontal, attributes);
    screen.Put(frame.left, y, glyphs::SeparatorLeft, attributes);
    screen.Put(frame.right, y, glyphs::SeparatorRight, attributes);
}

void DrawShadow(Screen &screen, const Rect &area)
{
    for (int y = area.top + 1; y <= area.bottom + 1; ++y)
        for (int x = area.right + 1; x <= area.right + 2; ++x)
            screen.Recolour(x, y, palette::Shadow);
    for (int x = area.left + 2; x <= area.right; ++x)
        screen.Recolour(x, area.bottom + 1, palette::Shadow);
}

Label ParseLabel(const std::string &raw)
{
    Label label;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&' && label.hotkeyAt < 0)
                label.hotkeyAt = static_cast<int>(label.text.size());
        }
        label.text += raw[i];
    }
    return label;
}

void DrawLabel(Screen &screen, int x, int y, const Label &label, WORD attributes,
               WORD hotkeyAttributes)
{
    for (size_t i = 0; i < label.text.size(); ++i) {
        bool hotkey = static_cast<int>(i) == label.hotkeyAt;
        screen.Put(x + static_cast<int>(i), y, label.text[i], hotkey ? hotkeyAttributes : attributes);
    }
}

bool HotkeyMatches(const Label &label, char typed)
{
    char hotkey = label.Hotkey();
    if (hotkey == 0)
        return false;
    unsigned char a = static_cast<unsigned char>(hotkey), b = static_cast<unsigned char>(typed);
    return a == b || (a < 0x80 && b < 0x80 && tolower(a) == tolower(b));
}

int LabelOfHotkey(const std::vector<Label> &labels, char typed)
{
    for (size_t i = 0; i < labels.size(); ++i)
        if (HotkeyMatches(labels[i], typed))
            return static_cast<int>(i);
    return -1;
}
