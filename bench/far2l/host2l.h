// The bench's far2l host: every service answered in memory from fixed
// answers, with nothing recorded but counts, so that the time the bench
// measures is the plugin's and the system's, not a test host's.
#pragma once

#include <string>

#define FAR2L_API_NAMESPACE far2l
#include "api/far2l_api.h"

struct LoadedPlugin2l {
    void *module;
    void (*SetStartupInfoW)(const far2l::PluginStartupInfo *info);
    void (*GetPluginInfoW)(far2l::PluginInfo *info);
    far2l::HANDLE (*OpenPluginW)(int openFrom, far2l::INT_PTR item);
};

struct ServiceCalls2l {
    int getMsg, message, dialogInit, dialogRun, sendDlgMessage, defDlgProc, dialogFree, control;
    int linesShown;     // the files' line written by the dialog's procedure
    int closesRefused;  // a close with Enter the procedure kept from closing
    int misuses;        // calls far2l would refuse: another handle, an item not there
};

extern ServiceCalls2l BenchServiceCalls;

// dlopen as far2l does, with the plugin's folder current; false, with a
// reason, when it does not load.
bool LoadBenchPlugin(const std::string &path, LoadedPlugin2l *plugin, std::string *reason);
// SetStartupInfoW with the bench host's record, and GetPluginInfoW.
void StartBenchPlugin(const LoadedPlugin2l &plugin);
// The dialog of each run: this name, C++; the panel a file panel of this
// folder, listing these names.
void SetBenchAnswers(const std::wstring &name, const std::wstring &panelFolder);
