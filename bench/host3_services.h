// Inside the bench's 3.x host: its services, answered at once and in memory,
// and the record of what they saw of the current run, which plugin3_host.cpp
// checks after each run.
#pragma once

#include <string>

#include "api/far3_api.h"
#include "plugin3_host.h"

// What the host saw of one command.
struct RunRecord {
    int boxes = 0;             // Message calls
    int dialogsShown = 0;      // DialogInit calls answered
    int dialogsOpen = 0;       // DialogInit without its DialogFree
    int linesShown = 0;        // the files' line written by the dialog's procedure
    int closesRefused = 0;     // a close with Enter the procedure kept from closing
    int kindsStored = 0;       // SCTL_SET calls
    int settingsOpen = 0;      // SCTL_CREATE without its SCTL_FREE
    int foldersGiven = 0;      // FCTL_GETPANELDIRECTORY calls that filled the record
    intptr_t cursorItem = -1;  // where FCTL_REDRAWPANEL put the cursor, or -1
    int refused = 0;           // calls the host would refuse: another plugin's id, a record too short
    HANDLE opened = nullptr;   // OpenW's result
};
extern RunRecord ThisRun;

// The plugin's own GUID, as GetGlobalInfoW gave it.
extern GUID HostedPluginId;
// Counts a call that names another plugin as refused.
void CheckPluginId(const GUID *id);

// An ASCII name in UTF-16.
std::wstring Wide(const char *ascii);

// host3_dialog.cpp
const wchar_t *WINAPI AnswerGetMsg(const GUID *pluginId, intptr_t messageId);
intptr_t WINAPI AnswerMessage(const GUID *pluginId, const GUID *id, FARMESSAGEFLAGS flags,
                              const wchar_t *helpTopic, const wchar_t *const *items,
                              size_t itemCount, intptr_t buttonCount);
HANDLE WINAPI AnswerDialogInit(const GUID *pluginId, const GUID *id, intptr_t x1, intptr_t y1,
                               intptr_t x2, intptr_t y2, const wchar_t *helpTopic,
                               const FarDialogItem *items, size_t count, intptr_t reserved,
                               FARDIALOGFLAGS flags, FARWINDOWPROC proc, void *param);
intptr_t WINAPI AnswerDialogRun(HANDLE dialog);
intptr_t WINAPI AnswerSendDlgMessage(HANDLE dialog, intptr_t message, intptr_t item, void *param);
void WINAPI AnswerDialogFree(HANDLE dialog);
intptr_t WINAPI AnswerDefDlgProc(HANDLE dialog, intptr_t message, intptr_t item, void *param);

// host3_settings.cpp
intptr_t WINAPI AnswerSettingsControl(HANDLE settings, FAR_SETTINGS_CONTROL_COMMANDS command,
                                      intptr_t param1, void *param2);
// True when the store holds that number under the name.
bool StoredNumberIs(const wchar_t *name, unsigned long long number);

// host3_panel.cpp
intptr_t WINAPI AnswerPanelControl(HANDLE panel, FILE_CONTROL_COMMANDS command, intptr_t param1,
                                   void *param2);
// The panel's item the cursor must end on: the source file.
enum { SourcePanelItem = 1 };
