/*
 * Turns a dialog's items into controls with screen positions and draws them. PlaceDialog settles
 * the dialog's rectangle, MakeControls builds one control per item against it, and DrawDialog
 * paints the lot from their current state. Items and controls share their indices, which is how
 * the focus and the radio groups refer to them. Edits, radio buttons and boxes are handled here;
 * the other kinds are passed to the functions of dialog_choices.h.
 */
#include "dialog_controls.h"

#include <algorithm>

#include "dialog_choices.h"
#include "glyphs.h"
#include "history.h"
#include "palette.h"
#include "text_width.h"
#include "window_placement.h"

namespace {

// Item coordinates count from the dialog's corner and become screen coordinates here, so controls
// have to be made after the dialog is placed.
DialogControl MakeControl(const DialogItem &item, const Rect &dialog)
{
    DialogControl control;
    control.type = item.type;
    control.at = Rect{dialog.left + item.x1, dialog.top + item.y1, dialog.left + item.x2,
                      dialog.top + item.y2};
    if (item.type == ItemEdit) {
        // An edit is one row high whatever its Y2, and an X2 left of X1 still gives it one column.
        control.at.bottom = control.at.top;
        control.at.right = std::max(control.at.left, control.at.right);
        control.history = item.history;
        std::wstring text = item.data;
        // The history's first entry fills the field only when the item brings no text of its own
        // and asks for it; with an empty history the field stays empty.
        if (text.empty() && !item.history.empty() && item.useLastHistory) {
            std::vector<std::wstring> entries = LoadHistory(control.history);
            if (!entries.empty())
                text = entries.front();
        }
        control.edit = EditLine(L"", item.maxLength);
        control.edit.LimitToCodePage(item.codePage);
        control.edit.SetText(text);
    } else {
        control.label = ParseLabel(item.data);
        control.selected = item.type == ItemRadioButton && item.selected;
        // After the label, because StartChoice measures it to find a button's right edge.
        StartChoice(item, &control);
    }
    return control;
}

// Numbers the runs of adjacent radio buttons; another kind of item between two of them, or
// DIF_GROUP on one, begins a new group. Radio, radio, text, radio, radio with DIF_GROUP gives the
// groups 0, 0, none, 1, 2.
void AssignRadioGroups(const std::vector<DialogItem> &items,
                       std::vector<DialogControl> &controls)
{
    int group = -1;
    bool previousWasRadio = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        bool radio = controls[i].type == ItemRadioButton;
        if (radio && (!previousWasRadio || items[i].startsGroup))
            ++group;
        if (radio)
            controls[i].group = group;
        previousWasRadio = radio;
    }
}

// A frame as given, but kept inside the dialog: the real host draws a box
// that reaches past the dialog's edge along that edge.
Rect FrameInside(const Rect &frame, const Rect &dialog)
{
    return Rect{std::max(frame.left, dialog.left), std::max(frame.top, dialog.top),
                std::min(frame.right, dialog.right), std::min(frame.bottom, dialog.bottom)};
}

void DrawBox(Screen &screen, const Rect &dialog, const DialogControl &control)
{
    Rect frame = FrameInside(control.at, dialog);
    FrameStyle style = control.type == ItemDoubleBox ? FrameStyle::Double : FrameStyle::Single;
    DrawFrame(screen, frame, style, palette::DialogText);
    DrawFrameTitle(screen, frame, control.label.text, palette::DialogText);
}

void DrawEdit(Screen &screen, DialogControl &control, bool focused)
{
    const Rect &at = control.at;
    // Scrolled within what the screen shows of it, so that the cursor shows.
    int width = std::min(at.Width(), screen.Width() - at.left);
    screen.Fill(at, L' ', palette::DialogEdit);
    size_t first = control.edit.FirstShown(width);
    std::wstring shown = control.edit.Text().substr(first);
    // Cut by columns and not by characters, so wide characters don't run past the field.
    shown.resize(FittingStart(shown, width));
    screen.Write(at.left, at.top, shown, palette::DialogEdit);
    if (!control.history.empty())
        screen.Put(at.right + 1, at.top, glyphs::HistoryArrow, palette::DialogEdit);
    if (focused)
        screen.ShowCursor(at.left + control.edit.CursorColumn(first), at.top);
}

void DrawRadio(Screen &screen, const DialogControl &control, bool focused)
{
    int x = control.at.left, y = control.at.top;
    screen.Write(x, y, L"( ) ", palette::DialogText);
    // Written over the blank between the brackets just drawn, so it has to come after them.
    if (control.selected)
        screen.Put(x + 1, y, glyphs::RadioMark, palette::DialogText);
    DrawLabel(screen, x + MarkTextOffset, y, control.label, palette::DialogText,
              palette::DialogHotkey);
    if (focused)
        screen.ShowCursor(x + 1, y);
}

}  // namespace

// A first coordinate of -1 centres that axis, and the second is then a size; otherwise both are
// inclusive edges. On an 80 by 25 screen, -1, -1, 60, 10 gives columns 10 to 69 and rows 7 to 16.
// The axes are treated separately, and KeptOnScreen has the last word on the position.
Rect PlaceDialog(const Screen &screen, int x1, int y1, int x2, int y2)
{
    int width = x1 == -1 ? x2 : x2 - x1 + 1;
    int height = y1 == -1 ? y2 : y2 - y1 + 1;
    int left = x1 == -1 ? (screen.Width() - width) / 2 : x1;
    int top = y1 == -1 ? (screen.Height() - height) / 2 : y1;
    return KeptOnScreen(screen, Rect{left, top, left + width - 1, top + height - 1});
}

std::vector<DialogControl> MakeControls(const std::vector<DialogItem> &items, const Rect &dialog)
{
    std::vector<DialogControl> controls;
    for (const DialogItem &item : items)
        controls.push_back(MakeControl(item, dialog));
    // These two passes look across several items, so they wait until the controls are complete.
    AssignRadioGroups(items, controls);
    CentreButtonGroups(items, controls, dialog);
    return controls;
}

// Lists the types DrawDialog can't draw, each once and in order of first appearance. The test must
// name the same types as the switch there: a type added to one belongs in the other.
std::vector<int> UnsupportedTypes(const std::vector<DialogItem> &items)
{
    std::vector<int> types;
    for (const DialogItem &item : items) {
        int type = item.type;
        bool drawn = type == ItemSingleBox || type == ItemDoubleBox || type == ItemEdit ||
                     type == ItemRadioButton || type == ItemText || type == ItemButton ||
                     type == ItemCheckBox || type == ItemComboBox;
        if (!drawn && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

// Boxes and texts don't take the focus, nor does a disabled control of another kind. SetFocus in
// the 3.x interface relies on this too.
bool Focusable(const DialogControl &control)
{
    if (control.disabled)
        return false;
    return control.type == ItemEdit || control.type == ItemRadioButton ||
           control.type == ItemCheckBox || control.type == ItemComboBox ||
           control.type == ItemButton;
}

// Draws in item order, so a later item covers an earlier one where they overlap. A focused index
// that matches no control, such as -1, leaves the cursor hidden.
void DrawDialog(Screen &screen, const Rect &dialog, std::vector<DialogControl> &controls,
                int focused)
{
    // Hidden first; the focused control shows it again at its own place.
    screen.HideCursor();
    screen.Fill(dialog, L' ', palette::DialogText);
    // Keeps items that reach past the dialog from painting over what surrounds it.
    screen.SetClip(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        DialogControl &control = controls[i];
        bool isFocused = static_cast<int>(i) == focused;
        switch (control.type) {
        case ItemSingleBox:
        case ItemDoubleBox: DrawBox(screen, dialog, control); break;
        case ItemEdit: DrawEdit(screen, control, isFocused); break;
        case ItemRadioButton: DrawRadio(screen, control, isFocused); break;
        case ItemText: DrawText(screen, dialog, controls, control); break;
        case ItemCheckBox: DrawCheckBox(screen, control, isFocused); break;
        case ItemComboBox: DrawComboBox(screen, control, isFocused); break;
        case ItemButton: DrawButton(screen, control, isFocused); break;
        default: break;
        }
    }
    // The clip is lifted before the shadow, which falls outside the dialog's rectangle and would
    // otherwise be cut away.
    screen.ResetClip();
    DrawShadow(screen, dialog);
}
