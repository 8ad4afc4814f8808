/*
 * Sets up, draws and changes the controls that a dialog's choices are made with, and draws its
 * texts. StartChoice copies an item's state into its control once the label has been parsed;
 * CentreButtonGroups then moves whole rows of buttons, which needs the labels of all of them. The
 * drawing functions read that state and place the cursor on the focused control. A combo box keeps
 * its choice twice, as a list position and as the text of its edit line, and ChooseListItem
 * changes the two together. Widths are counted in screen columns, not characters, so wide
 * characters line up.
 */
#include "dialog_choices.h"

#include <algorithm>

#include "glyphs.h"
#include "list_menu.h"
#include "palette.h"
#include "text_width.h"

namespace {

const int ButtonPadding = 4;  // "[ " and " ]" around a button's text

// In columns.
int Length(const std::wstring &text)
{
    return ColumnsOf(text);
}

std::wstring WithoutHotkey(const std::wstring &text)
{
    return ParseLabel(text).text;
}

// Returns a pointer into the vector, or null when the dialog has no double box; DrawText then
// makes up a frame.
const DialogControl *FirstDoubleBox(const std::vector<DialogControl> &controls)
{
    for (const DialogControl &control : controls)
        if (control.type == ItemDoubleBox)
            return &control;
    return nullptr;
}

// Lays the row's buttons side by side around the dialog's middle. "OK" and "Cancel" take 6 and 10
// columns, 17 with the gap; in a dialog from column 10 to 49 they start at 10 + (40 - 17) / 2 = 21
// and cover 21 to 26 and 28 to 37.
void CentreRow(std::vector<DialogControl> &controls, const std::vector<size_t> &row,
               const Rect &dialog)
{
    // Starts at -1 because the loop adds a gap after each button, and the last one has none.
    int width = -1;
    for (size_t index : row)
        width += Length(controls[index].label.text) + ButtonPadding + 1;
    int x = dialog.left + (dialog.Width() - width) / 2;
    for (size_t index : row) {
        DialogControl &button = controls[index];
        int size = Length(button.label.text) + ButtonPadding;
        button.at.left = x;
        button.at.right = x + size - 1;
        x += size + 1;
    }
}

}  // namespace

void StartChoice(const DialogItem &item, DialogControl *control)
{
    control->check = item.check;
    control->threeState = item.threeState;
    control->defaultButton = item.defaultButton;
    control->separator = item.separator;
    control->disabled = item.disabled;
    control->dropDownList = item.dropDownList;
    control->listHotkeys = item.listHotkeys;
    control->list = item.list;
    // Held to the last item, so that the lookup of the text below stays inside the list: position
    // 5 in a list of three becomes 2. An empty list gives 0.
    control->listPos = item.list.empty() ? 0 : std::min<int>(item.listSelected, item.list.size() - 1);
    if (item.type == ItemButton) {
        // A button's width comes from its label, not from X2: "OK" at column 10 ends at 10 + 2 + 4
        // - 1 = 15. The label must therefore be parsed before this call.
        control->at.right = control->at.left + Length(control->label.text) + ButtonPadding - 1;
        control->at.bottom = control->at.top;
    }
    if (item.type != ItemComboBox)
        return;
    // A combo box is one row high whatever its Y2, and at least one column wide.
    control->at.bottom = control->at.top;
    control->at.right = std::max(control->at.left, control->at.right);
    // A chosen list item wins over the text in Data, which serves when nothing is chosen or the
    // list is empty.
    std::wstring text = item.listChosen && !item.list.empty() ? item.list[control->listPos] : item.data;
    // A drop-down list shows its text as a list item is shown, "&" and all,
    // but the starting text given in Data loses its hotkey mark.
    if (item.dropDownList && !item.listChosen)
        text = WithoutHotkey(text);
    control->edit = EditLine(L"", item.maxLength);
    control->edit.SetText(text);
}

void CentreButtonGroups(const std::vector<DialogItem> &items, std::vector<DialogControl> &controls,
                        const Rect &dialog)
{
    // The distinct rows first, then the buttons of each: centred buttons at Y1 10, 10 and 12 give
    // the rows 10 and 12. A button without the flag is neither moved nor counted in the width.
    // Items and controls must run in parallel, as an item's index picks its control.
    std::vector<int> rows;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].centerGroup && items[i].type == ItemButton &&
            std::find(rows.begin(), rows.end(), items[i].y1) == rows.end())
            rows.push_back(items[i].y1);
    for (int y : rows) {
        std::vector<size_t> row;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].centerGroup && items[i].type == ItemButton && items[i].y1 == y)
                row.push_back(i);
        CentreRow(controls, row, dialog);
    }
}

// A separator runs across the dialog's double frame, joined to its sides;
// X1 of -1 centres a text in the dialog.
void DrawText(Screen &screen, const Rect &dialog, const std::vector<DialogControl> &controls,
              const DialogControl &text)
{
    int y = text.at.top;
    if (text.separator) {
        const DialogControl *box = FirstDoubleBox(controls);
        // Without a double box the frame is taken to be 3 columns and 1 row inside the dialog: a
        // dialog from 0,0 to 79,24 gives 3,1 to 76,23.
        Rect frame = box ? box->at : Rect{dialog.left + 3, dialog.top + 1, dialog.right - 3,
                                          dialog.bottom - 1};
        DrawSeparator(screen, frame, y, palette::DialogText);
        if (!text.label.text.empty())
            DrawFrameTitle(screen, Rect{frame.left, y, frame.right, y}, text.label.text,
                           palette::DialogText);
        return;
    }
    // MakeControl added the dialog's left edge to X1, so taking it off again gives back the X1 of
    // the item.
    if (text.at.left - dialog.left == -1) {
        int x = dialog.left + (dialog.Width() - Length(text.label.text)) / 2;
        DrawLabel(screen, x, y, text.label, palette::DialogText, palette::DialogHotkey);
        return;
    }
    // A line given its last column is cut there, its end marked, as the
    // host cuts a line a dialog procedure rewrites.
    Label shown = text.label;
    int width = text.at.right - text.at.left + 1;
    // An X2 not beyond X1 sets no limit, and the text is drawn whole. From 5 to 14 there are 10
    // columns: a 15-column text keeps what fits in 9, and the ellipsis takes the tenth.
    if (text.at.right > text.at.left && Length(shown.text) > width) {
        size_t kept = FittingStart(shown.text, width - 1);
        shown.text = shown.text.substr(0, kept) + L"\x2026";
        // A hotkey in the part cut off would otherwise mark the ellipsis or point past the end.
        if (shown.hotkeyAt >= static_cast<int>(kept))
            shown.hotkeyAt = -1;
    }
    DrawLabel(screen, text.at.left, y, shown, palette::DialogText, palette::DialogHotkey);
}

void DrawCheckBox(Screen &screen, const DialogControl &control, bool focused)
{
    int x = control.at.left, y = control.at.top;
    // A value other than 1 or 2 shows as unchecked, in line with ToggleCheck, which moves such a
    // value on as if it were not checked or brings it back to 0.
    const wchar_t *mark = control.check == 1 ? L"[x] " : control.check == 2 ? L"[?] " : L"[ ] ";
    screen.Write(x, y, mark, palette::DialogText);
    DrawLabel(screen, x + MarkTextOffset, y, control.label, palette::DialogText,
              palette::DialogHotkey);
    if (focused)
        screen.ShowCursor(x + 1, y);
}

void DrawComboBox(Screen &screen, DialogControl &control, bool focused)
{
    const Rect &at = control.at;
    // Cut to what the screen shows of the field, so that an edit line scrolls soon enough to keep
    // its cursor visible.
    int width = std::min(at.Width(), screen.Width() - at.left);
    screen.Fill(at, L' ', palette::DialogEdit);
    // A drop-down list can't be typed into, so its text is shown from the start with the cursor on
    // the first column; an editable one scrolls with its cursor.
    size_t first = control.dropDownList ? 0 : control.edit.FirstShown(width);
    std::wstring shown = control.edit.Text().substr(first);
    shown.resize(FittingStart(shown, width));
    screen.Write(at.left, at.top, shown, palette::DialogEdit);
    // The arrow stands one column past the field, outside its rectangle.
    screen.Put(at.right + 1, at.top, glyphs::HistoryArrow, palette::DialogEdit);
    if (!focused)
        return;
    int cursor = control.dropDownList ? 0 : control.edit.CursorColumn(first);
    screen.ShowCursor(at.left + cursor, at.top);
}

// "[ OK ]", the default button "{ OK }"; the focused one in the field's
// colours.
void DrawButton(Screen &screen, const DialogControl &control, bool focused)
{
    int x = control.at.left, y = control.at.top;
    WORD text = focused ? palette::DialogFocusedButton : palette::DialogText;
    WORD hotkey = focused ? palette::DialogFocusedHotkey : palette::DialogHotkey;
    screen.Write(x, y, control.defaultButton ? L"{ " : L"[ ", text);
    DrawLabel(screen, x + 2, y, control.label, text, hotkey);
    // The closing bracket follows the label as measured in columns, matching the right edge that
    // StartChoice or CentreRow computed.
    screen.Write(x + 2 + Length(control.label.text), y, control.defaultButton ? L" }" : L" ]", text);
    if (focused)
        screen.ShowCursor(x + 2, y);
}

// The cycle is 0, 1, 0, or 0, 1, 2, 0 with a third state.
void ToggleCheck(DialogControl &control)
{
    if (control.check == 0)
        control.check = 1;
    else if (control.check == 1 && control.threeState)
        control.check = 2;
    else
        control.check = 0;
}

void ChooseListItem(DialogControl &control, int index)
{
    // An index outside the list changes nothing, so PickFromList can pass on the menu's result
    // without testing it.
    if (index < 0 || index >= static_cast<int>(control.list.size()))
        return;
    control.listPos = index;
    control.edit.SetText(control.list[index]);
}

void PickFromList(Ui &ui, DialogControl &control)
{
    if (control.list.empty())
        return;
    ListMenuRequest request;
    request.items = control.list;
    request.hotkeys = control.listHotkeys;
    request.selected = control.listPos;
    request.placed = true;
    request.left = control.at.left;
    request.top = control.at.top + 1;
    // One column wider than the field, to reach under the arrow as well.
    request.width = control.at.Width() + 1;
    ChooseListItem(control, RunListMenu(ui, request));
}
