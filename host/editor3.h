// The editor service of the 3.x interface (the startup record's Editor):
// the file's text in the host's editor window, modal, or as a window of its
// own that comes up once the plugin's call is back.
#pragma once

#include <stdint.h>

#include "far3.h"
#include "ui.h"

intptr_t WINAPI HostEditor(const wchar_t *fileName, const wchar_t *title, intptr_t x1, intptr_t y1,
                           intptr_t x2, intptr_t y2, far3::EDITOR_FLAGS flags, intptr_t startLine,
                           intptr_t startChar, uintptr_t codePage);

// The windows EF_NONMODAL | EF_IMMEDIATERETURN opened during a plugin's
// call, the last one first, each until the user closes it.
void RunPendingEditors(Ui &ui);
