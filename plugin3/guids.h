// The fixed identities the 3.x host knows this plugin and its windows by.
#pragma once

#include <windows.h>

extern const GUID PluginGuid;           // the plugin itself: messages, settings
extern const GUID MenuItemGuid;         // its one plugins-menu item
extern const GUID NewModuleDialogGuid;  // the new-module dialog
extern const GUID ErrorBoxGuid;         // the warning box of a failure
extern const GUID ReplaceQuestionGuid;  // the question before files are replaced
extern const GUID ConfigItemGuid;       // its line in the configuration menu
extern const GUID OptionsDialogGuid;    // the options dialog
extern const GUID FolderQuestionGuid;   // the question before a missing folder is made
