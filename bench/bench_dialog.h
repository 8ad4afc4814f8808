// The new-module dialog as each bench host keeps it while it is alive, and
// the bench user's answer to it, told to the plugin's dialog procedure in
// the order the real hosts tell it. The hosts number their notifications
// and pass their parameters each in its own way: they tell the procedure
// through the events below.
#pragma once

#include <stdint.h>

#include <string>

enum {
    BenchNameItem = 1,
    BenchTypeCItem = 3,
    BenchTypeCppItem = 4,
    BenchFilesLineItem = 5,
    BenchDialogItems = 6
};

// A host's way to tell its procedure of one event, each giving back the
// procedure's answer.
struct DialogEvents {
    intptr_t (*start)(int focused);            // the dialog about to be drawn
    intptr_t (*nameChanged)(const wchar_t *);  // the name field's new text
    intptr_t (*clicked)(int item, bool chosen);
    intptr_t (*closing)(int closedBy);
};

struct BenchDialog {
    bool hasProcedure;
    int focused;
    std::wstring name, line;
    intptr_t checks[BenchDialogItems];
    int linesShown;     // the files' line written by the procedure
    int closesRefused;  // a close with Enter the procedure kept from closing
};

// A dialog just made from the items' texts and the radio buttons' states;
// the focus is the host's to find.
BenchDialog NewBenchDialog(bool hasProcedure, const wchar_t *name, const wchar_t *line,
                           intptr_t cChecked, intptr_t cppChecked);

// Enter in the name field after the bench's name was typed and C++ chosen;
// what DialogRun gives back: the name field, or -1 when the procedure
// refused the close (the dialog is then left with Esc).
int RunBenchDialog(BenchDialog *dialog, const std::wstring &typed, const DialogEvents &events);

// DM_SETTEXTPTR: only the files' line is written; false for another item.
bool SetBenchDialogText(BenchDialog *dialog, int item, const wchar_t *text);
