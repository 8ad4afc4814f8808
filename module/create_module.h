// The plugin's one command: ask for a module's name and kind, then write it.
#pragma once

#include "dialog_template.h"

enum { NewModuleDialogItems = 5 };

// The kind chosen last, loaded at the start of every run.
extern int CurrentModuleType;

// Runs the whole command through the host's services; the name field opens
// with startName, or when it is empty with the host's last name.
void CreateModule(const TCHAR *startName = TEXT(""));
