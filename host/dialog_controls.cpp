#include "dialog_controls.h"

#include <string.h>

#include <algorithm>

#include "glyphs.h"
#include "history.h"
#include "palette.h"
#include "window_placement.h"

namespace {

// Where the text of a radio button starts, after "( ) ".
const int RadioTextOffset = 4;

std::string DataOf(const FarDialogItem &item)
{
    return std::string(item.Data, strnlen(item.Data, sizeof(item.Data)));
}

bool HasHistory(const FarDialogItem &item)
{
    return item.Type == DI_EDIT && (item.Flags & DIF_HISTORY) && item.History != nullptr;
}

DialogControl MakeControl(const FarDialogItem &item, const Rect &dialog)
{
    DialogControl control;
    control.type = item.Type;
    control.at = Rect{dialog.left + item.X1, dialog.top + item.Y1, dialog.left + item.X2,
                      dialog.top + item.Y2};
    if (item.Type == DI_EDIT) {
        control.at.bottom = control.at.top;
        control.at.right = std::max(control.at.left, control.at.right);
        if (HasHistory(item))
            control.history = item.History;
        std::string text = DataOf(item);
        if (text.empty() && HasHistory(item) && (item.Flags & DIF_USELASTHISTORY)) {
            std::vector<std::string> entries = LoadHistory(control.history);
            if (!entries.empty())
                text = entries.front();
        }
        control.edit.SetText(text);
    } else {
        control.label = ParseLabel(DataOf(item));
        control.selected = item.Type == DI_RADIOBUTTON && item.Selected != 0;
    }
    return control;
}

void AssignRadioGroups(const FarDialogItem *items, std::vector<DialogControl> &controls)
{
    int group = -1;
    bool previousWasRadio = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        bool radio = controls[i].type == DI_RADIOBUTTON;
        if (radio && (!previousWasRadio || (items[i].Flags & DIF_GROUP)))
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
    FrameStyle style = control.type == DI_DOUBLEBOX ? FrameStyle::Double : FrameStyle::Single;
    DrawFrame(screen, frame, style, palette::DialogText);
    DrawFrameTitle(screen, frame, control.label.text, palette::DialogText);
}

void DrawEdit(Screen &screen, DialogControl &control, bool focused)
{
    const Rect &at = control.at;
    // Scrolled within what the screen shows of it, so that the cursor shows.
    int width = std::min(at.Width(), screen.Width() - at.left);
    screen.Fill(at, ' ', palette::DialogEdit);
    size_t first = control.edit.FirstShown(width);
    screen.Write(at.left, at.top, control.edit.Text().substr(first, width), palette::DialogEdit);
    if (!control.history.empty())
        screen.Put(at.right + 1, at.top, glyphs::HistoryArrow, palette::DialogEdit);
    if (focused)
        screen.ShowCursor(at.left + static_cast<int>(control.edit.Cursor() - first), at.top);
}

void DrawRadio(Screen &screen, const DialogControl &control, bool focused)
{
    int x = control.at.left, y = control.at.top;
    screen.Write(x, y, "( ) ", palette::DialogText);
    if (control.selected)
        screen.Put(x + 1, y, glyphs::RadioMark, palette::DialogText);
    DrawLabel(screen, x + RadioTextOffset, y, control.label, palette::DialogText,
              palette::DialogHotkey);
    if (focused)
        screen.ShowCursor(x + 1, y);
}

}  // namespace

Rect PlaceDialog(const Screen &screen, int x1, int y1, int x2, int y2)
{
    int width = x1 == -1 ? x2 : x2 - x1 + 1;
    int height = y1 == -1 ? y2 : y2 - y1 + 1;
    int left = x1 == -1 ? (screen.Width() - width) / 2 : x1;
    int top = y1 == -1 ? (screen.Height() - height) / 2 : y1;
    return KeptOnScreen(screen, Rect{left, top, left + width - 1, top + height - 1});
}

std::vector<DialogControl> MakeControls(const FarDialogItem *items, int count, const Rect &dialog)
{
    std::vector<DialogControl> controls;
    for (int i = 0; i < count; ++i)
        controls.push_back(MakeControl(items[i], dialog));
    AssignRadioGroups(items, controls);
    return controls;
}

std::vector<int> UnsupportedTypes(const FarDialogItem *items, int count)
{
    std::vector<int> types;
    for (int i = 0; i < count; ++i) {
        int type = items[i].Type;
        bool drawn = type == DI_SINGLEBOX || type == DI_DOUBLEBOX || type == DI_EDIT ||
                     type == DI_RADIOBUTTON;
        if (!drawn && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

bool Focusable(const DialogControl &control)
{
    return control.type == DI_EDIT || control.type == DI_RADIOBUTTON;
}

void DrawDialog(Screen &screen, const Rect &dialog, std::vector<DialogControl> &controls,
                int focused)
{
    screen.HideCursor();
    screen.Fill(dialog, ' ', palette::DialogText);
    screen.SetClip(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        DialogControl &control = controls[i];
        bool isFocused = static_cast<int>(i) == focused;
        switch (control.type) {
        case DI_SINGLEBOX:
        case DI_DOUBLEBOX: DrawBox(screen, dialog, control); break;
        case DI_EDIT: DrawEdit(screen, control, isFocused); break;
        case DI_RADIOBUTTON: DrawRadio(screen, control, isFocused); break;
        default: break;
        }
    }
    screen.ResetClip();
    DrawShadow(screen, dialog);
}

void StoreControls(const std::vector<DialogControl> &controls, FarDialogItem *items)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogControl &control = controls[i];
        FarDialogItem &item = items[i];
        if (control.type == DI_EDIT) {
            const std::string &text = control.edit.Text();
            memcpy(item.Data, text.c_str(), text.size() + 1);
        } else if (control.type == DI_RADIOBUTTON) {
            item.Selected = control.selected ? 1 : 0;
        }
    }
}
