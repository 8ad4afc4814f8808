#include "dialog.h"

#include <vector>

#include "dialog_choices.h"
#include "history.h"
#include "list_menu.h"
#include "window_placement.h"

namespace {

class DialogRun {
public:
    DialogRun(Ui &ui, const Rect &dialog, std::vector<DialogControl> &controls,
              const std::vector<DialogItem> &items)
        : ui_(ui), dialog_(dialog), controls_(controls)
    {
        focused_ = FirstFocus(items);
    }

    int Focused() const { return focused_; }
    // The focus moved by the dialog's procedure; false for an item that
    // cannot take it.
    bool Focus(int item)
    {
        if (item < 0 || item >= Count() || !Focusable(controls_[item]))
            return false;
        focused_ = item;
        return true;
    }
    // The button pressed with Space or its hotkey, -1 while none is.
    int Pressed() const { return pressed_; }
    // A press the dialog did not close for is forgotten.
    void ClearPressed() { pressed_ = -1; }

    void Draw()
    {
        ShowFocused();
        DrawDialog(ui_.screen, dialog_, controls_, focused_);
    }

    // False when the key is not one the dialog's items take.
    bool HandleKey(const Key &key)
    {
        DialogControl &control = controls_[focused_];
        switch (key.code) {
        case KeyCode::Tab: focused_ = NextStop(1); return true;
        case KeyCode::ShiftTab: focused_ = NextStop(-1); return true;
        case KeyCode::Alt: return JumpToHotkey(key.ch);
        case KeyCode::CtrlDown:
            if (control.type == ItemEdit && !control.history.empty())
                PickFromHistory(control);
            if (control.type == ItemComboBox)
                PickFromList(ui_, control);
            return true;
        default: break;
        }
        if (control.type == ItemEdit || (control.type == ItemComboBox && !control.dropDownList))
            return control.edit.HandleKey(key);
        if (control.type == ItemRadioButton)
            return HandleRadioKey(key);
        if (control.type == ItemCheckBox || control.type == ItemButton)
            return HandleSpaceKey(key);
        return false;
    }

private:
    int Count() const { return static_cast<int>(controls_.size()); }

    // A dialog larger than the screen is cut at its right and bottom; when
    // the focus goes to an item in the part cut off, the whole dialog moves
    // left and up until the item's first cell (a radio button's mark) shows.
    void ShowFocused()
    {
        const DialogControl &control = controls_[focused_];
        bool marked = control.type == ItemRadioButton || control.type == ItemCheckBox;
        int x = control.at.left + (marked ? 1 : 0);
        Shift shift = ShiftToShow(ui_.screen, x, control.at.top);
        if (shift.dx == 0 && shift.dy == 0)
            return;
        Move(dialog_, shift);
        for (DialogControl &each : controls_)
            Move(each.at, shift);
    }

    static void Move(Rect &rect, const Shift &shift)
    {
        rect = Rect{rect.left + shift.dx, rect.top + shift.dy, rect.right + shift.dx,
                    rect.bottom + shift.dy};
    }

    bool SameGroup(int a, int b) const
    {
        return controls_[a].group >= 0 && controls_[a].group == controls_[b].group;
    }

    int FirstFocus(const std::vector<DialogItem> &items) const
    {
        for (int i = 0; i < Count(); ++i)
            if (items[i].focus && Focusable(controls_[i]))
                return i;
        for (int i = 0; i < Count(); ++i)
            if (Focusable(controls_[i]))
                return i;
        return 0;
    }

    // Coming into a radio group lands on its selected button.
    int EntryOfGroup(int member) const
    {
        int first = member;
        while (first > 0 && SameGroup(first - 1, member))
            --first;
        for (int i = first; i < Count() && SameGroup(i, member); ++i)
            if (controls_[i].selected)
                return i;
        return first;
    }

    int NextStop(int step) const
    {
        for (int i = 1; i <= Count(); ++i) {
            int candidate = ((focused_ + step * i) % Count() + Count()) % Count();
            if (!Focusable(controls_[candidate]) || SameGroup(candidate, focused_))
                continue;
            return controls_[candidate].type == ItemRadioButton ? EntryOfGroup(candidate)
                                                                : candidate;
        }
        return focused_;
    }

    bool HandleRadioKey(const Key &key)
    {
        int step = 0;
        switch (key.code) {
        case KeyCode::Up:
        case KeyCode::Left: step = -1; break;
        case KeyCode::Down:
        case KeyCode::Right: step = 1; break;
        case KeyCode::Char:
            if (key.ch == ' ') {
                Select(focused_);
                return true;
            }
            return JumpToHotkey(key.ch);
        default: return false;
        }
        int next = focused_ + step;
        if (next >= 0 && next < Count() && SameGroup(next, focused_))
            focused_ = next;
        return true;
    }

    // Space toggles a check box and presses a button; another character may
    // be a hotkey.
    bool HandleSpaceKey(const Key &key)
    {
        if (key.code != KeyCode::Char)
            return false;
        if (key.ch != ' ')
            return JumpToHotkey(key.ch);
        if (controls_[focused_].type == ItemCheckBox)
            ToggleCheck(controls_[focused_]);
        else
            pressed_ = focused_;
        return true;
    }

    void Select(int radio)
    {
        for (int i = 0; i < Count(); ++i)
            if (SameGroup(i, radio))
                controls_[i].selected = i == radio;
    }

    // The item with the hotkey gets the focus, a radio button is selected
    // too, a check box toggled, a button pressed; the hotkey of a box or a
    // text leads to the first item after it.
    bool JumpToHotkey(wchar_t typed)
    {
        for (int i = 0; i < Count(); ++i) {
            if (controls_[i].type == ItemEdit || controls_[i].type == ItemComboBox ||
                !HotkeyMatches(controls_[i].label, typed))
                continue;
            int target = i;
            while (target < Count() && !Focusable(controls_[target]))
                ++target;
            if (target == Count())
                return true;
            focused_ = target;
            if (controls_[target].type == ItemRadioButton && target == i)
                Select(target);
            if (controls_[target].type == ItemCheckBox && target == i)
                ToggleCheck(controls_[target]);
            if (controls_[target].type == ItemButton && target == i)
                pressed_ = target;
            return true;
        }
        return false;
    }

    // The list opens under the field, as wide as the field and its arrow.
    void PickFromHistory(DialogControl &control)
    {
        ListMenuRequest request;
        request.items = LoadHistory(control.history);
        if (request.items.empty())
            return;
        request.hotkeys = false;
        request.placed = true;
        request.left = control.at.left;
        request.top = control.at.top + 1;
        request.width = control.at.Width() + 1;
        int chosen = RunListMenu(ui_, request);
        if (chosen >= 0)
            control.edit.SetText(request.items[chosen]);
    }

    Ui &ui_;
    Rect dialog_;
    std::vector<DialogControl> &controls_;
    int focused_ = 0;
    int pressed_ = -1;
};

void AddHistoryEntries(const std::vector<DialogItem> &items,
                       const std::vector<DialogControl> &controls)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogControl &control = controls[i];
        if (control.type == ItemEdit && !control.history.empty() && !items[i].manualHistory)
            AddToHistory(control.history, control.edit.Text());
    }
}

// The item Enter gives: a focused button, else the default button, else
// the focused item.
int EnterResult(const std::vector<DialogItem> &items, int focused)
{
    if (items[focused].type == ItemButton)
        return focused;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].defaultButton)
            return static_cast<int>(i);
    return focused;
}

// The edits' texts and the radio buttons' states, to tell what a key changed.
struct DialogMarks {
    std::vector<std::wstring> texts;
    std::vector<bool> selected;
};

DialogMarks MarksOf(const std::vector<DialogControl> &controls)
{
    DialogMarks marks;
    for (const DialogControl &control : controls) {
        marks.texts.push_back(control.type == ItemEdit ? control.edit.Text() : L"");
        marks.selected.push_back(control.type == ItemRadioButton && control.selected);
    }
    return marks;
}

// Tells the procedure what the key changed: each edit's new text, a radio
// button chosen (undone when it says no).
void TellChanges(DialogHooks &hooks, const DialogMarks &before,
                 std::vector<DialogControl> &controls)
{
    DialogMarks after = MarksOf(controls);
    for (size_t i = 0; i < controls.size(); ++i)
        if (after.texts[i] != before.texts[i] && hooks.textChanged)
            hooks.textChanged(static_cast<int>(i));
    int was = -1, now = -1;
    for (size_t i = 0; i < controls.size(); ++i)
        if (after.selected[i] != before.selected[i])
            (after.selected[i] ? now : was) = static_cast<int>(i);
    if (now < 0 || !hooks.radioChosen || hooks.radioChosen(was, now))
        return;
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].type == ItemRadioButton)
            controls[i].selected = before.selected[i];
}

// Takes the focus the procedure asked for during its last hook.
void TakeRequestedFocus(DialogHooks &hooks, DialogRun &run)
{
    if (hooks.requestedFocus >= 0)
        run.Focus(hooks.requestedFocus);
    hooks.requestedFocus = -1;
}

}  // namespace

int RunDialog(Ui &ui, const Rect &dialog, const std::vector<DialogItem> &items,
              const std::function<void()> &showHelp, std::vector<DialogControl> *final)
{
    DialogHooks none;
    return RunDialog(ui, dialog, items, showHelp, final, none);
}

int RunDialog(Ui &ui, const Rect &dialog, const std::vector<DialogItem> &items,
              const std::function<void()> &showHelp, std::vector<DialogControl> *final,
              DialogHooks &hooks)
{
    std::vector<DialogControl> &controls = *final;
    controls = MakeControls(items, dialog);
    if (controls.empty())
        return -1;
    DialogRun run(ui, dialog, controls, items);
    WindowArea area(ui);
    if (hooks.started)
        hooks.started(run.Focused());
    TakeRequestedFocus(hooks, run);
    int result = -1;
    for (bool open = true; open;) {
        area.Clear();
        run.Draw();
        Key key = ui.WaitKey();
        bool closing = false;
        if (key.code == KeyCode::Enter) {
            result = EnterResult(items, run.Focused());
            closing = true;
        } else if (key.code == KeyCode::Esc) {
            result = -1;
            closing = true;
        } else if (key.code == KeyCode::F1) {
            if (showHelp)
                showHelp();
        } else {
            DialogMarks before = MarksOf(controls);
            run.HandleKey(key);
            TellChanges(hooks, before, controls);
            if (run.Pressed() >= 0) {
                result = run.Pressed();
                closing = true;
            }
        }
        // A procedure that keeps the dialog open has said why already.
        open = closing ? hooks.closing && !hooks.closing(result) : true;
        run.ClearPressed();
        TakeRequestedFocus(hooks, run);
    }
    if (result != -1)
        AddHistoryEntries(items, controls);
    return result;
}
