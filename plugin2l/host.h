// The far2l host as the plugin keeps it: copies of its start-up record and
// of its standard functions, taken in SetStartupInfoW.
#pragma once

#include "../api/far2l_api.h"

using namespace far2l_api;

extern PluginStartupInfo HostStartupInfo;
extern FarStandardFunctions HostStandardFunctions;

void KeepStartupInfo(const PluginStartupInfo *info);
