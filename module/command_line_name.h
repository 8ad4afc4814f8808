// The module name typed after a plugin's prefix on the host's command line.
#pragma once

#include "host_port.h"

// The text without its leading blanks; a name in double quotes without them
// (blanks may follow the closing one); at most what the name field holds.
void NameFromCommandLine(const TCHAR *text, TCHAR (&name)[DialogTextSize]);
