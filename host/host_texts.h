// The texts the host draws of its own (its menus' and boxes' titles, its
// reports, its buttons, the editor's status line), in the language it runs
// in: Russian under --lang Russian (in any case), English under any other.
// The plugins' texts come from their own files (language_files.h).
#pragma once

#include <string>
#include <vector>

enum class HostText {
    PluginCommands,
    PluginsConfiguration,
    Plugins,
    PanelOpened,        // %1 the plugin
    PanelNotShown,
    Ok,
    CommandLine,
    NoPluginTakesPrefix,  // %1 the prefix
    RunsNoPrograms,       // %1 the line typed
    NotAPluginCommand,
    Help,
    NoHelpFile,           // %1 the plugin
    TopicMissing,         // %1 the topic, %2 the help file
    LanguageFile,
    AskedForMessage,      // %1 the plugin, %2 the id
    NoLanguageFile,
    MessagesUpTo,         // %1 the file, %2 the last id
    NoMessages,           // %1 the file
    Dialog,
    ItemsOfType,          // %1 the plugin, %2 the types
    ItemsNotDrawn,
    UnknownModule,        // %1 the service, %2 the module number
    NotALoadedPlugin,
    PluginVersion,
    CannotBeLoaded,       // %1 the plugin
    VersionsDiffer,       // %1 the version required, %2 the host's
    UnknownError,
    Editor,
    AlreadyOpen,
    CurrentEditor,
    NewInstance,
    Reload,
    EditorLine,
    EditorColumn,
    ButtonOk,
    ButtonCancel,
    ButtonAbort,
    ButtonRetry,
    ButtonIgnore,
    ButtonYes,
    ButtonNo,
    Count,  // how many there are
};

// The language the host's texts are in from now on: a --lang name.
void SetHostLanguage(const std::string &language);

// The text in the host's language, %1, %2, ... replaced by the values in
// their order.
std::wstring HostString(HostText text, const std::vector<std::wstring> &values = {});
