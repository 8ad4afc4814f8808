// What the services of both interfaces share: the host's screen and plugins,
// the plugin's help, and the host's reports to a plugin's author.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plugins.h"
#include "ui.h"

struct ServiceContext {
    Ui *ui = nullptr;
    PluginList *plugins = nullptr;
    std::string language;
};

extern ServiceContext Services;

// What the services work with; set once before any plugin is called.
void StartServices(Ui &ui, PluginList &plugins, const std::string &language);

// F1 for a topic of the plugin's help file (none for an empty topic).
std::function<void()> HelpFor(Plugin &plugin, const std::wstring &topic);
// Help on the first of the topics that the plugin's help file has (the
// last one named when it has none of them).
void ShowFirstHelpTopic(Plugin &plugin, const std::vector<std::wstring> &topics);

// The host's warning boxes for a message id the language file lacks (once
// per id) and for dialog items the host does not draw.
void ReportMissingMessage(Plugin &plugin, int id);
void ReportUnsupportedItems(Plugin &plugin, const std::vector<int> &types);

// The plugin's DLL name as the host shows it.
std::wstring NameOf(const Plugin &plugin);
