// The dialog items that offer choices: check boxes, combo boxes with their
// lists, buttons, and the plain texts that label them. How each is laid out,
// drawn and changed by its keys.
#pragma once

#include <vector>

#include "dialog_controls.h"
#include "ui.h"

// The text of a check box starts after "[x] ", a radio button's after "( ) ".
const int MarkTextOffset = 4;

// The control's state as the item asks for it at the start.
void StartChoice(const DialogItem &item, DialogControl *control);

// Buttons with DIF_CENTERGROUP on one row are centred as a group across the
// dialog, one space apart, whatever their X1.
void CentreButtonGroups(const std::vector<DialogItem> &items, std::vector<DialogControl> &controls,
                        const Rect &dialog);

void DrawText(Screen &screen, const Rect &dialog, const std::vector<DialogControl> &controls,
              const DialogControl &text);
void DrawCheckBox(Screen &screen, const DialogControl &control, bool focused);
void DrawComboBox(Screen &screen, DialogControl &control, bool focused);
void DrawButton(Screen &screen, const DialogControl &control, bool focused);

// Space on a check box: unchecked and checked in turn, through the third
// state with DIF_3STATE. A value the plugin gave outside them counts as
// unchecked.
void ToggleCheck(DialogControl &control);

// Ctrl+Down on a combo box: its list under the field, the current item
// chosen; a pick becomes the field's text.
void PickFromList(Ui &ui, DialogControl &control);
// Moves a combo box's choice to an item of its list, the text with it.
void ChooseListItem(DialogControl &control, int index);
