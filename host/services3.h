// The services of the 3.x interface, each finding its plugin by the GUID of
// its GlobalInfo: GetMsg, Message and ShowHelp here, the dialog calls in
// dialog3.cpp, SettingsControl in settings3.cpp, PanelControl in panel3.cpp.
#pragma once

#include <functional>

#include "far3.h"
#include "plugins.h"

// The host's own version: what a plugin's MinFarVersion is held against.
extern const far3::VersionInfo HostVersion;

// Makes the plugin's messages (from its language file, by the file's
// byte-order mark) and its GUID known to the services.
void RegisterNativePlugin(Plugin &plugin, const GUID &guid);

// The record for SetStartupInfoW: the DLL's path, every slot this host
// serves, the others null; the standard functions record holds its size and
// nothing else.
void FillStartupInfo3(const wchar_t *moduleName, far3::PluginStartupInfo *info,
                      far3::FarStandardFunctions *functions);

// The native plugin of a GUID, null for one the host does not know.
Plugin *FindNativePlugin(const GUID *id);
// F1 for a topic of the plugin's help file; none without a plugin or topic.
std::function<void()> NativeHelp(Plugin *plugin, const wchar_t *topic);

HANDLE WINAPI HostDialogInit(const GUID *pluginId, const GUID *id, intptr_t x1, intptr_t y1,
                             intptr_t x2, intptr_t y2, const wchar_t *helpTopic,
                             const far3::FarDialogItem *items, size_t count, intptr_t reserved,
                             far3::FARDIALOGFLAGS flags, far3::FARWINDOWPROC proc, void *param);
intptr_t WINAPI HostDialogRun(HANDLE dialog);
void WINAPI HostDialogFree(HANDLE dialog);
intptr_t WINAPI HostSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t param1, void *param2);
// What the host does with a dialog's notification its procedure passes on.
intptr_t WINAPI HostDefDlgProc(HANDLE dialog, intptr_t message, intptr_t param1, void *param2);

intptr_t WINAPI HostSettingsControl(HANDLE handle, far3::FAR_SETTINGS_CONTROL_COMMANDS command,
                                    intptr_t param1, void *param2);
intptr_t WINAPI HostPanelControl(HANDLE panel, far3::FILE_CONTROL_COMMANDS command,
                                 intptr_t param1, void *param2);
