// The plugin's copy of what the 3.x host handed over at start-up.
#pragma once

#include "../api/far3_api.h"

// Filled once by SetStartupInfoW; every host service is called through it.
// Its FSF points to HostStandardFunctions, the copy of the host's record.
extern PluginStartupInfo HostStartupInfo;
extern FarStandardFunctions HostStandardFunctions;

// Copies what the host handed over; the host's records are temporaries.
void KeepStartupInfo(const PluginStartupInfo *info);
