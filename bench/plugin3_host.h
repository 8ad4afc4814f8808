// The bench's 3.x host: loads the native DLL as the host does (GetGlobalInfoW
// and its checks, a full start-up record, GetPluginInfoW) and answers every
// service at once and in memory: the dialog as a user who types the bench's
// module name, picks C++ and confirms; the settings from a store of its own;
// the active panel as the scratch folder, holding the module's two files.
#pragma once

#include <windows.h>

#include <string>

// How often the plugin called each service since the count was cleared.
struct Service3Calls {
    int getMsg;
    int message;
    int dialogInit;
    int dialogRun;
    int sendDlgMessage;
    int dialogFree;
    int defDlgProc;
    int settingsControl;
    int panelControl;
};
extern Service3Calls Plugin3ServiceCalls;

// Loads the DLL, finds its four exports and makes the host's start calls;
// null (and nothing loaded) when any is missing or GetGlobalInfoW gives what
// the host refuses. The command runs in the plugin started last.
HMODULE StartPlugin3(const char *path);

// The current folder is the active panel's from now on.
void TakeCurrentFolderForPanel();

// A string value in the host's store of the plugin's settings, as the
// options dialog would leave it.
void StoreHostText(const wchar_t *name, const std::wstring &text);

// Runs the command once, from the plugins menu.
void RunPlugin3Command();

// True when the last command did what the host must see: the dialog shown
// and freed, the kind stored as C++ with the settings closed, the panel's
// folder asked for and the cursor put on the source file, no box, no call
// the host would refuse, OpenW's result null. Clears the record for the next.
bool LastPlugin3RunRight();

// Clears the counts and the record of the last run.
void ClearPlugin3ServiceCalls();
