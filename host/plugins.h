// The plugins the host has loaded, of either interface: each DLL with the
// binding that speaks its interface, and the texts of its language file.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Plugin;

// What the host does with a plugin through its interface (1.x or 3.x).
class PluginBinding {
public:
    virtual ~PluginBinding() = default;
    // Hands over the startup record; the plugin's number is its index in
    // the list.
    virtual void Start(Plugin &plugin, int number) = 0;
    // The plugins menu entries, asked for each time the menu is built.
    virtual std::vector<std::wstring> MenuItems(Plugin &plugin) = 0;
    // Runs the entry. When the plugin opens a panel, which this host cannot
    // show, showPanel tells the user before the panel is closed again.
    virtual bool Open(Plugin &plugin, size_t item, const std::function<void()> &showPanel) = 0;

    // The plugin's lines in the host's plugins configuration menu.
    virtual std::vector<std::wstring> ConfigItems(Plugin &) { return {}; }
    // Runs the plugin's configuration for one of its configuration lines, or
    // (fromMenu) for one of its plugins menu entries. False when the plugin
    // has none or reports nothing changed. An editor it opened as a window of
    // its own comes up only when the caller's menu is closed.
    virtual bool Configure(Plugin &, bool /*fromMenu*/, size_t /*item*/) { return false; }
    // The command-line prefixes the plugin registers, asked for each time a
    // line is run.
    virtual std::vector<std::wstring> CommandPrefixes(Plugin &) { return {}; }
    // Hands a command line to the plugin: the text after the prefix's colon,
    // or the whole line if the plugin asks for it.
    virtual bool OpenCommandLine(Plugin &, const std::wstring & /*line*/, const std::wstring & /*text*/,
                                 const std::function<void()> & /*showPanel*/)
    {
        return false;
    }
};

struct Plugin {
    std::string path;    // the DLL's full path, as the loader has it
    std::string folder;  // where its language and help files are
    std::string name;    // the DLL's file name without ".dll", for messages
    HMODULE module = nullptr;
    std::unique_ptr<PluginBinding> binding;

    // Kept for as long as the plugin is loaded: the plugin may hold on to
    // every text GetMsg gave it.
    std::string languageFile;  // empty when the folder has none
    std::vector<std::string> messages;  // as the file has them
    std::set<int> reportedIds;  // missing ids already shown to the user
};

// The plugin's ModuleNumber is its index here.
using PluginList = std::vector<std::unique_ptr<Plugin>>;

// Loads every DLL in the folder and in each of its sub-folders (one per
// plugin, as users install them), with its language file for the language.
// A DLL exporting GetGlobalInfoW is a native 3.x plugin; others are 1.x
// plugins (in the 32-bit host only). As the real host does, DLLs of another
// machine type and native ones that do not name themselves are skipped.
// False, with a one-line reason, when there is none, when a DLL does not
// load or lacks an export the host calls.
bool LoadPlugins(const std::string &folder, const std::string &language, PluginList *plugins,
                 std::string *reason);

void UnloadPlugins(PluginList &plugins);

// The DLL's export of that name, as the function type the caller expects.
template <typename Export>
Export ExportOf(HMODULE module, const char *name)
{
    return reinterpret_cast<Export>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
