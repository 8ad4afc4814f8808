/*
 * Shows a framed, scrolling list and handles keys until an item is picked or the menu is closed.
 * The layout is worked out once, before the loop; afterwards only the selection and the first
 * visible item change. Each turn scrolls the selection into view, redraws the menu, waits for a
 * key and offers it to keyFirst before the menu's own handling.
 */
#include "list_menu.h"

#include <algorithm>

#include "drawing.h"
#include "palette.h"
#include "text_width.h"
#include "window_placement.h"

namespace {

const int ShadowRows = 1;

struct MenuLayout {
    Rect frame;
    int rows;  // items shown at once
};

int Length(const std::wstring &text)
{
    return ColumnsOf(text);
}

MenuLayout LayOut(const Screen &screen, const ListMenuRequest &request, const std::vector<Label> &items)
{
    int count = static_cast<int>(items.size());
    MenuLayout layout;
    if (request.placed) {
        // The frame's two border rows and the shadow are taken off: with 25 screen rows and top at
        // 10, there is room for 12 items.
        int room = screen.Height() - request.top - 2 - ShadowRows;
        // An empty list, or a place with no room, still gets one row.
        layout.rows = std::max(1, std::min(count, room));
        layout.frame = KeptOnScreen(screen, Rect{request.left, request.top,
                                                 request.left + request.width - 1,
                                                 request.top + layout.rows + 1});
        return layout;
    }
    int widest = Length(request.title) + 2;
    for (const Label &item : items)
        widest = std::max(widest, Length(item.text));
    // The 4 columns are a border and a blank on each side of the text, which DrawMenu starts at
    // left + 2.
    int width = std::min(widest + 4, screen.Width() - 4);
    // On 25 rows a list of 30 items shows 19; the frame is then 21 rows high and starts at row 2.
    layout.rows = std::max(1, std::min(count, screen.Height() - 6));
    int height = layout.rows + 2;
    int left = (screen.Width() - width) / 2, top = (screen.Height() - height) / 2;
    layout.frame = Rect{left, top, left + width - 1, top + height - 1};
    return layout;
}

void DrawMenu(Screen &screen, const MenuLayout &layout, const ListMenuRequest &request,
              const std::vector<Label> &items, int selected, int first)
{
    const Rect &frame = layout.frame;
    screen.Fill(frame, L' ', palette::MenuText);
    DrawFrame(screen, frame, FrameStyle::Double, palette::MenuText);
    DrawFrameTitle(screen, frame, request.title, palette::MenuText);
    // The clip keeps a label wider than the menu off the frame. It is reset before the shadow,
    // which lies outside it.
    screen.SetClip(Rect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1});
    for (int row = 0; row < layout.rows; ++row) {
        int index = first + row;
        // Only an empty list gets here, as it has one row and no item; otherwise first + rows
        // stays within the count.
        if (index >= static_cast<int>(items.size()))
            break;
        int y = frame.top + 1 + row;
        bool isSelected = index == selected;
        WORD text = isSelected ? palette::MenuSelected : palette::MenuText;
        // The whole row is filled, so the selection's colour spans the menu and not just the
        // label.
        screen.Fill(Rect{frame.left + 1, y, frame.right - 1, y}, L' ', text);
        DrawLabel(screen, frame.left + 2, y, items[index], text,
                  isSelected ? palette::MenuSelected : palette::MenuHotkey);
    }
    screen.ResetClip();
    DrawShadow(screen, frame);
    screen.HideCursor();
}

}  // namespace

int RunListMenu(Ui &ui, const ListMenuRequest &request)
{
    std::vector<Label> items;
    // Without hotkeys the item bypasses ParseLabel, so an ampersand in it is shown as text.
    for (const std::wstring &item : request.items)
        items.push_back(request.hotkeys ? ParseLabel(item) : Label{item, -1});
    MenuLayout layout = LayOut(ui.screen, request, items);
    int count = static_cast<int>(items.size());
    // An out-of-range selection is brought to the nearest item; for an empty list it becomes 0.
    int selected = std::max(0, std::min(request.selected, count - 1));
    int first = 0;

    WindowArea area(ui);
    for (;;) {
        // Scrolls no further than needed. With 5 rows and first at 0, selecting item 7 makes first
        // 3; going back to item 2 then makes it 2.
        first = std::max(std::min(first, selected), selected - layout.rows + 1);
        area.Clear();
        DrawMenu(ui.screen, layout, request, items, selected, first);
        if (request.cursorX >= 0)
            ui.screen.ShowCursor(request.cursorX, request.cursorY);
        Key key = ui.WaitKey();
        // The callback sees Esc and Enter too, so it can override them. An empty function leaves
        // the key to the menu.
        ListMenuRequest::KeyAnswer answer =
            request.keyFirst ? request.keyFirst(key, selected) : ListMenuRequest::KeyAnswer::NotTaken;
        if (answer == ListMenuRequest::KeyAnswer::Close)
            return -2;
        if (answer == ListMenuRequest::KeyAnswer::Taken)
            continue;
        switch (key.code) {
        case KeyCode::Esc: return -1;
        case KeyCode::Enter:
            if (count > 0)
                return selected;
            break;
        // Adding count before subtracting 1 wraps the first item to the last. The divisor is at
        // least 1, so an empty list does not divide by zero and stays at 0.
        case KeyCode::Up: selected = (selected + count - 1) % std::max(count, 1); break;
        case KeyCode::Down: selected = (selected + 1) % std::max(count, 1); break;
        case KeyCode::Home: selected = 0; break;
        case KeyCode::End: selected = std::max(count - 1, 0); break;
        case KeyCode::PageUp: selected = std::max(selected - layout.rows, 0); break;
        // Paging stops at the ends instead of wrapping; the outer max keeps an empty list at 0
        // rather than -1.
        case KeyCode::PageDown: selected = std::max(std::min(selected + layout.rows, count - 1), 0); break;
        case KeyCode::Char:
        case KeyCode::Alt: {
            // A hotkey picks its item at once, without Enter, whether it is typed plainly or with
            // Alt.
            int chosen = LabelOfHotkey(items, key.ch);
            if (chosen >= 0)
                return chosen;
            break;
        }
        default: break;
        }
    }
}
