// What every binding does alike around a host's dialog: its size from the
// items, and each item's answer kept once the host has told it.
#pragma once

#include "host_port.h"

// Widens and heightens the dialog so that every item's far corner is inside:
// coordinates are inclusive, and a host clips at the dialog's own size.
void FitDialogItems(const DialogItemTemplate *templates, int count, int *width, int *height);

// Keeps what item `index` of a closed dialog holds: a check's or a radio's
// state, a combo box's position (one out of range keeps the first choice),
// an edit's text (null: empty), cut to its buffer.
void KeepItemAnswer(const DialogItemTemplate &item, int index, intptr_t state,
                    const TCHAR *text, DialogValues *values);

// The watched dialog's line for its values as they stand (read back from
// the host just before), in a buffer of its own.
const TCHAR *WatchedLine(const DialogValues &now);

// The watch's word on a close by a button or Enter (closedBy): false keeps
// the dialog open, the command having said why.
bool WatchLetsClose(DialogValues *now, int closedBy);
