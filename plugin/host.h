// The plugin's copy of what the 1.x host handed over at start-up.
#pragma once

#include "../api/far_api.h"
#include "module/messages.h"

// Filled once by SetStartupInfo; every host service is called through it.
extern PluginStartupInfo HostStartupInfo;

// The text of a message id from the plugin's language file, through the host.
// Never null: a host that has no text gives the empty string.
const char *GetMessageText(int id);
