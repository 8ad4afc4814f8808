// The plugin's one command: ask for a module's name and kind, then write it.
#pragma once

#include "dialog_template.h"

// The 1.x dialog's five items; the watched dialogs add the line that says
// what the name and kind would make.
enum { PlainDialogItems = 5, NewModuleDialogItems = 6 };

// The kind chosen last, loaded at the start of every run.
extern int CurrentModuleType;

// Runs the whole command through the host's services; the name field opens
// with startName, or when it is empty with the host's last name.
void CreateModule(const TCHAR *startName = TEXT(""));
