/*
 * Draws a message box sized to its text and, if it has buttons, handles keys until one is chosen
 * or Esc is pressed. LayOut computes the geometry once from the parsed buttons and the screen
 * size, and the drawing functions rely on that one layout. In the key loop only the focused button
 * changes, and the box is redrawn whole before each wait. A box without buttons skips the loop and
 * returns right after it is shown.
 */
#include "message_box.h"

#include <algorithm>

#include "drawing.h"
#include "palette.h"
#include "text_shortening.h"
#include "text_width.h"
#include "window_placement.h"

namespace {

// A body line counts as a separator only when it is exactly this one character; with more text it
// is drawn as an ordinary line.
const wchar_t SeparatorLine[] = L"\x01";
const wchar_t DoubleSeparatorLine[] = L"\x02";

// Colour margin around the frame, and room for the shadow beyond it.
const int MarginColumns = 3;
// This margin is dropped when the screen is too low, unlike the columns at the sides.
const int MarginRows = 1;
const int ShadowColumns = 2;

struct BoxColours {
    WORD text, hotkey, focusedButton, focusedHotkey;
};

const BoxColours DialogColours = {palette::DialogText, palette::DialogHotkey,
                                  palette::DialogFocusedButton, palette::DialogFocusedHotkey};
const BoxColours WarningColours = {palette::WarningText, palette::WarningHotkey,
                                   palette::WarningFocusedButton, palette::WarningFocusedHotkey};

// Frame, body and buttons are placed from frame, while the background fill and the shadow use
// area.
struct BoxLayout {
    Rect area;   // the frame with its coloured margin
    Rect frame;
    int inner;   // columns inside the frame
    int bodyRows;  // the body's lines shown: all, unless the screen is too low
    int buttonsWidth;
};

// In columns.
int Length(const std::wstring &text)
{
    return ColumnsOf(text);
}

// Each button shows as " text ", next to the one before.
int ButtonsWidth(const std::vector<Label> &buttons)
{
    // The 2 is the blank on each side: OK and Cancel take 4 + 8 = 12 columns. DrawButtons must
    // advance by the same amounts, or the row would be off centre.
    int width = 0;
    for (const Label &button : buttons)
        width += Length(button.text) + 2;
    return width;
}

BoxLayout LayOut(const Screen &screen, const MessageBoxRequest &request, const std::vector<Label> &buttons)
{
    BoxLayout layout;
    int widest = 0;
    // A single separator asks for no width, since it is drawn across whatever frame results.
    for (const std::wstring &line : request.body)
        widest = std::max(widest, line == SeparatorLine ? 0 : Length(line));
    layout.buttonsWidth = ButtonsWidth(buttons);
    // The widest of the three decides. A text of 30 columns, buttons of 12 and a title of 10 ask
    // for 32, 14 and 14, so inner is 32.
    int inner = std::max({widest + 2, layout.buttonsWidth + 2, Length(request.title) + 4});
    // The borders, both side margins and the shadow must fit as well: 80 columns leave 80 - 2 - 6
    // - 2 = 70 inside the frame.
    int room = screen.Width() - 2 - 2 * MarginColumns - ShadowColumns;
    layout.inner = std::min(inner, room);

    // On a screen too low for the box the margin goes first, then the
    // body's last lines: the buttons always show.
    int bodyRows = static_cast<int>(request.body.size());
    int buttonRows = buttons.empty() ? 0 : 1;
    // On 10 rows a box with buttons shows at most 7 body lines, as two rows go to the borders and
    // one to the buttons. The outer max prevents a negative count on a tiny screen.
    layout.bodyRows = std::max(0, std::min(bodyRows, screen.Height() - 2 - buttonRows));
    int frameWidth = layout.inner + 2;
    int frameHeight = 2 + layout.bodyRows + buttonRows;
    // With 5 body lines and buttons the frame is 8 rows high; on 25 rows the margin fits and the
    // area takes 10. A frame of 10 rows on a 10-row screen gets none.
    int marginRows = frameHeight + 2 * MarginRows <= screen.Height() ? MarginRows : 0;
    int areaWidth = frameWidth + 2 * MarginColumns, areaHeight = frameHeight + 2 * marginRows;
    int left = (screen.Width() - areaWidth) / 2, top = (screen.Height() - areaHeight) / 2;
    layout.area = KeptOnScreen(screen, Rect{left, top, left + areaWidth - 1, top + areaHeight - 1});
    // The frame is derived from the area after KeptOnScreen has placed it, so any shift applies to
    // both.
    layout.frame = Rect{layout.area.left + MarginColumns, layout.area.top + marginRows,
                        layout.area.right - MarginColumns, layout.area.bottom - marginRows};
    return layout;
}

void DrawBody(Screen &screen, const BoxLayout &layout, const MessageBoxRequest &request,
              const BoxColours &colours)
{
    int y = layout.frame.top + 1;
    // Body lines beyond bodyRows are left out; writing them would run over the buttons or the
    // lower border.
    for (int row = 0; row < layout.bodyRows; ++row) {
        const std::wstring &line = request.body[row];
        if (line == SeparatorLine || line == DoubleSeparatorLine) {
            DrawSeparator(screen, layout.frame, y++, colours.text, line == DoubleSeparatorLine);
            continue;
        }
        // The 2 columns taken off keep a blank between the text and the frame on each side.
        std::wstring shown = ShortenedToFit(line, layout.inner - 2);
        // Centring measures the shortened text, not the original line. With inner 32 and 9 columns
        // of text, 11 blanks go to the left and the odd one to the right.
        int x = request.leftAlign ? layout.frame.left + 2
                               : layout.frame.left + 1 + (layout.inner - Length(shown)) / 2;
        screen.Write(x, y++, shown, colours.text);
    }
}

void DrawButtons(Screen &screen, const BoxLayout &layout, const std::vector<Label> &buttons,
                 int focused, const BoxColours &colours)
{
    // The last row inside the frame, which LayOut kept free for the buttons.
    int y = layout.frame.bottom - 1;
    int x = layout.frame.left + 1 + (layout.inner - layout.buttonsWidth) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A focused value of -1 matches no button.
        bool isFocused = static_cast<int>(i) == focused;
        WORD text = isFocused ? colours.focusedButton : colours.text;
        WORD hotkey = isFocused ? colours.focusedHotkey : colours.hotkey;
        // The blanks beside the label take its colour, so the focused button shows as one solid
        // block.
        screen.Put(x, y, L' ', text);
        DrawLabel(screen, x + 1, y, buttons[i], text, hotkey);
        screen.Put(x + 1 + Length(buttons[i].text), y, L' ', text);
        x += Length(buttons[i].text) + 2;
    }
}

void DrawBox(Screen &screen, const BoxLayout &layout, const MessageBoxRequest &request,
             const std::vector<Label> &buttons, int focused)
{
    const BoxColours &colours = request.warning ? WarningColours : DialogColours;
    // The fill comes first because it covers the whole area; frame, title, body and buttons are
    // then drawn over it.
    screen.Fill(layout.area, L' ', colours.text);
    DrawFrame(screen, layout.frame, FrameStyle::Double, colours.text);
    DrawFrameTitle(screen, layout.frame, request.title, colours.text);
    DrawBody(screen, layout, request, colours);
    DrawButtons(screen, layout, buttons, focused, colours);
    DrawShadow(screen, layout.area);
    screen.HideCursor();
}

}  // namespace

int ShowMessageBox(Ui &ui, const MessageBoxRequest &request)
{
    std::vector<Label> buttons;
    for (const std::wstring &button : request.buttons)
        buttons.push_back(ParseLabel(button));
    BoxLayout layout = LayOut(ui.screen, request, buttons);
    if (buttons.empty()) {
        // This branch comes before the WindowArea is made and the key loop begun, so the caller
        // goes on at once with the box still showing.
        DrawBox(ui.screen, layout, request, buttons, -1);
        ui.Show();
        return -1;
    }

    WindowArea area(ui);
    int count = static_cast<int>(buttons.size());
    // The first button has the focus at the start, so Enter pressed right away returns 0.
    int focused = 0;
    for (;;) {
        area.Clear();
        DrawBox(ui.screen, layout, request, buttons, focused);
        Key key = ui.WaitKey();
        switch (key.code) {
        case KeyCode::Enter: return focused;
        case KeyCode::Esc: return -1;
        case KeyCode::Left:
        // Adding count keeps the left side from going negative: with 3 buttons, 0 becomes 2. The
        // count is at least 1 here, since a box without buttons has already returned.
        case KeyCode::ShiftTab: focused = (focused + count - 1) % count; break;
        case KeyCode::Right:
        case KeyCode::Tab: focused = (focused + 1) % count; break;
        case KeyCode::F1:
            // Calling an empty std::function would throw, so F1 does nothing without a help
            // function. After help returns, the loop draws the box again.
            if (request.showHelp)
                request.showHelp();
            break;
        case KeyCode::Char:
            // Tested before the hotkeys, so Space goes to the focused button and is never looked
            // up as one.
            if (key.ch == L' ')
                return focused;  // Space presses the focused button
            [[fallthrough]];  // a plain key may be a button's hotkey
        case KeyCode::Alt: {
            int chosen = LabelOfHotkey(buttons, key.ch);
            if (chosen >= 0)
                return chosen;
            break;
        }
        default: break;
        }
    }
}
