// A record the host hands over, kept as a copy of the plugin's own.
#pragma once

#include <stddef.h>

// Copies as much of the host's record as both sides know (fromSize: what the
// host says it gave) and clears the rest, so that an older host's shorter
// record leaves no slot pointing anywhere.
void CopyHostRecord(void *to, size_t toSize, const void *from, size_t fromSize);
