/*
 * Draws window parts straight into the caller's Screen and handles labels with a marked hotkey.
 * The frame functions take inclusive rectangles: the right and bottom coordinates are cells that
 * get drawn. A label goes through ParseLabel once, which strips the "&" marks and records an index
 * into the stripped text; DrawLabel and HotkeyMatches both work from that result. Nothing is kept
 * between calls.
 */
#include "drawing.h"

#include <wctype.h>

#include <algorithm>

#include "glyphs.h"
#include "palette.h"
#include "text_width.h"

namespace {

struct FrameGlyphs {
    wchar_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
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
    // The loops above leave the four corner cells out, so each edge cell is written by its own
    // loop and the corners here.
    screen.Put(frame.left, frame.top, g.topLeft, attributes);
    screen.Put(frame.right, frame.top, g.topRight, attributes);
    screen.Put(frame.left, frame.bottom, g.bottomLeft, attributes);
    screen.Put(frame.right, frame.bottom, g.bottomRight, attributes);
}

void DrawFrameTitle(Screen &screen, const Rect &frame, const std::wstring &title, WORD attributes)
{
    if (title.empty())
        return;
    std::wstring shown = L" " + title + L" ";
    int inside = std::max(frame.Width() - 2, 0);
    // Cuts the padded title to what fits between the corners. With 18 columns inside, " Copy "
    // takes 6, so it starts (18 - 6) / 2 = 6 columns after the first inner one.
    shown.resize(FittingStart(shown, inside));
    int x = frame.left + 1 + (inside - ColumnsOf(shown)) / 2;
    screen.Write(x, frame.top, shown, attributes);
}

void DrawSeparator(Screen &screen, const Rect &frame, int y, WORD attributes, bool isDouble)
{
    for (int x = frame.left + 1; x < frame.right; ++x)
        screen.Put(x, y, isDouble ? glyphs::DoubleHorizontal : glyphs::SingleHorizontal, attributes);
    screen.Put(frame.left, y, isDouble ? glyphs::DoubleSeparatorLeft : glyphs::SeparatorLeft,
               attributes);
    screen.Put(frame.right, y, isDouble ? glyphs::DoubleSeparatorRight : glyphs::SeparatorRight,
               attributes);
}

void DrawShadow(Screen &screen, const Rect &area)
{
    for (int y = area.top + 1; y <= area.bottom + 1; ++y)
        for (int x = area.right + 1; x <= area.right + 2; ++x)
            screen.Recolour(x, y, palette::Shadow);
    // Starts two columns in from the left edge and stops at area.right, because the loop above has
    // already recoloured the corner cells of this row.
    for (int x = area.left + 2; x <= area.right; ++x)
        screen.Recolour(x, area.bottom + 1, palette::Shadow);
}

Label ParseLabel(const std::wstring &raw)
{
    Label label;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A "&" that ends the text marks nothing and is kept as a character. For "S&&P &x" the
        // text becomes "S&P x" with hotkeyAt 4: the doubled mark sets no hotkey, and only the
        // first marked character counts.
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&' && label.hotkeyAt < 0)
                label.hotkeyAt = static_cast<int>(label.text.size());
        }
        label.text += raw[i];
    }
    return label;
}

int DrawLabel(Screen &screen, int x, int y, const Label &label, WORD attributes,
              WORD hotkeyAttributes)
{
    int start = x;
    for (const Glyph &glyph : GlyphsOf(label.text)) {
        // A glyph may span several UTF-16 units, so the hotkey's index is tested against the
        // glyph's whole range and the glyph is coloured as one.
        bool hotkey = label.hotkeyAt >= 0 && static_cast<size_t>(label.hotkeyAt) >= glyph.at &&
                      static_cast<size_t>(label.hotkeyAt) < glyph.at + glyph.length;
        x += screen.Write(x, y, label.text.substr(glyph.at, glyph.length),
                          hotkey ? hotkeyAttributes : attributes);
    }
    return x - start;
}

bool HotkeyMatches(const Label &label, wchar_t typed)
{
    wchar_t hotkey = label.Hotkey();
    if (hotkey == 0)
        return false;
    // Case is ignored only when both characters are below 0x80; others have to be equal.
    return hotkey == typed || (hotkey < 0x80 && typed < 0x80 && towlower(hotkey) == towlower(typed));
}

int LabelOfHotkey(const std::vector<Label> &labels, wchar_t typed)
{
    for (size_t i = 0; i < labels.size(); ++i)
        if (HotkeyMatches(labels[i], typed))
            return static_cast<int>(i);
    return -1;
}
