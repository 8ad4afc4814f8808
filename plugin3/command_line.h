// The name typed after the prefix on the host's command line.
#pragma once

#include "host.h"
#include "../module/host_port.h"

// The text after the colon without its leading blanks; a name in double
// quotes without them; at most what the name field holds. Empty when the
// host gave no text.
void CommandLineName(const OpenCommandLineInfo *line, wchar_t (&name)[DialogTextSize]);
