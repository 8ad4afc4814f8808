// The services of the 3.x interface, each finding its plugin by the GUID of
// its GlobalInfo: GetMsg, Message, the dialog calls, ShowHelp, and (in
// settings3.cpp, panel3.cpp) SettingsControl and PanelControl.
#pragma once

#include "far3.h"
#include "plugins.h"

// The host's own version: what a plugin's MinFarVersion is held against.
extern const far3::VersionInfo HostVersion;

// Makes the plugin's messages (from its language file, by the file's
// byte-order mark) and its GUID known to the services.
void RegisterNativePlugin(Plugin &plugin, const GUID &guid);

// The record for SetStartupInfoW: every slot this host serves, the others
// null; the standard functions record holds its size and nothing else.
void FillStartupInfo3(const Plugin &plugin, far3::PluginStartupInfo *info,
                      far3::FarStandardFunctions *functions);

intptr_t WINAPI HostSettingsControl(HANDLE handle, far3::FAR_SETTINGS_CONTROL_COMMANDS command,
                                    intptr_t param1, void *param2);
intptr_t WINAPI HostPanelControl(HANDLE panel, far3::FILE_CONTROL_COMMANDS command,
                                 intptr_t param1, void *param2);
