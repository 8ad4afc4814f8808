/*
 * Plays the user's side of the new-module dialog against a plugin's dialog procedure. State lives
 * in the BenchDialog, changed before each event is sent, so a procedure that asks for it during
 * the event can be given the new value.
 */
#include "bench_dialog.h"

static void ChooseKind(BenchDialog *dialog, bool cpp)
{
    dialog->checks[BenchTypeCItem] = cpp ? 0 : 1;
    dialog->checks[BenchTypeCppItem] = cpp ? 1 : 0;
}

// The name typed, then C++ chosen when it is not: the old radio button's
// click first, then the new one's; a change the procedure refuses undone.
static void TypeAnswer(BenchDialog *dialog, const std::wstring &typed, const DialogEvents &events)
{
    // An unchanged name raises no event, as no edit took place.
    if (dialog->name != typed) {
        dialog->name = typed;
        events.nameChanged(dialog->name.c_str());
    }
    if (dialog->checks[BenchTypeCppItem])
        return;
    ChooseKind(dialog, true);
    // A refused first click short-circuits the second; either refusal puts C back.
    if (!events.clicked(BenchTypeCItem, false) || !events.clicked(BenchTypeCppItem, true))
        ChooseKind(dialog, false);
}

BenchDialog NewBenchDialog(bool hasProcedure, const wchar_t *name, const wchar_t *line,
                           intptr_t cChecked, intptr_t cppChecked)
{
    BenchDialog dialog = BenchDialog();
    dialog.hasProcedure = hasProcedure;
    dialog.checks[BenchTypeCItem] = cChecked;
    dialog.checks[BenchTypeCppItem] = cppChecked;
    dialog.name = name ? name : L"";
    dialog.line = line ? line : L"";
    return dialog;
}

int RunBenchDialog(BenchDialog *dialog, const std::wstring &typed, const DialogEvents &events)
{
    // With no procedure to tell, the answers go straight into the state.
    if (!dialog->hasProcedure) {
        dialog->name = typed;
        ChooseKind(dialog, true);
        return BenchNameItem;
    }
    events.start(dialog->focused);
    TypeAnswer(dialog, typed, events);
    if (events.closing(BenchNameItem))
        return BenchNameItem;
    // The refusal is counted, then the close by Esc is announced with -1, and its answer is
    // ignored.
    ++dialog->closesRefused;
    events.closing(-1);
    return -1;
}

bool SetBenchDialogText(BenchDialog *dialog, int item, const wchar_t *text)
{
    // A refused write leaves both the line and its count untouched.
    if (item != BenchFilesLineItem || !text)
        return false;
    dialog->line = text;
    ++dialog->linesShown;
    return true;
}
