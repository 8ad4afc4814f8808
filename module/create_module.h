// The plugin's one command: ask for a module's name and kind, then write it.
#pragma once

#include <stdint.h>

#include "../plugin/far_api.h"

// A compact description of one dialog item. Text is a message id when below
// MessageTextLimit, otherwise the address of a literal string.
struct DialogItemTemplate {
    int Type;
    int X1, Y1, X2, Y2;
    int Focus;
    intptr_t Selected;  // a radio state, or for the edit item its history name
    DWORD Flags;
    int DefaultButton;
    const char *Text;
};

enum { MessageTextLimit = 2000 };

enum { NewModuleDialogItems = 5 };

// The kind chosen last, loaded at the start of every run.
extern int CurrentModuleType;

// Fills count host items from as many templates, resolving each text.
void ExpandDialogItems(const DialogItemTemplate *templates, FarDialogItem *items, int count);

// Runs the whole command through the host's services.
void CreateModule();
