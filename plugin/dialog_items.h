// The command's dialog as the 1.x host's items.
#pragma once

#include "../api/far_api.h"
#include "../module/dialog_template.h"

// Fills count host items from as many templates, resolving each text.
void ExpandDialogItems(const DialogItemTemplate *templates, FarDialogItem *items, int count);
