// plughost: a stand-in for the file manager that runs its plugins in a
// console, or from a script of keys for tests. Exit status 0, or 1 when the
// plugins cannot be loaded, 2 for a bad command line or console, 3 when a
// script's keys ran out and Esc did not close the screen (key_script.cpp),
// each with a one-line reason on standard error.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>

#include <memory>

#include "console_input.h"
#include "console_output.h"
#include "folders.h"
#include "key_script.h"
#include "language_files.h"
#include "options.h"
#include "plugins.h"
#include "plugins_menu.h"
#include "services.h"
#include "snapshots.h"
#include "text_codes.h"
#include "ui.h"

namespace {

const int DefaultWidth = 80;
const int DefaultHeight = 25;

int Fail(int status, const std::string &reason)
{
    fprintf(stderr, "plughost: %s\n", reason.c_str());
    return status;
}

std::string FullPath(const std::string &path)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    return length > 0 && length < sizeof(full) ? std::string(full, length) : path;
}

// The build puts the plugin folders in dist/ next to the host's host/.
std::string BuiltPluginsFolder()
{
    char exe[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, exe, sizeof(exe));
    return FullPath(FolderOf(std::string(exe, length)) + "\\..\\dist");
}

struct KeysAndScreen {
    std::unique_ptr<KeySource> keys;
    ConsoleKeys *consoleKeys = nullptr;
    ConsoleOutput console;
    bool hasConsole = false;
};

// A script needs no console; without one the console gives the keys and
// shows the screen.
bool OpenKeysAndScreen(const Options &options, UINT codePage, KeysAndScreen *io,
                       std::string *error)
{
    io->hasConsole = io->console.Open(codePage);
    if (options.scripted) {
        std::vector<Key> keys;
        if (!ParseKeyScript(options.keysText, &keys, error))
            return false;
        io->keys.reset(new ScriptKeys(std::move(keys)));
        return true;
    }
    std::unique_ptr<ConsoleKeys> consoleKeys(new ConsoleKeys());
    if (!io->hasConsole || !consoleKeys->Open(codePage)) {
        *error = "there is no console to run in; give the keys with --keys";
        return false;
    }
    io->consoleKeys = consoleKeys.get();
    io->keys = std::move(consoleKeys);
    return true;
}

void StartPlugins(PluginList &plugins)
{
    for (size_t i = 0; i < plugins.size(); ++i) {
        Plugin &plugin = *plugins[i];
        plugin.binding->Start(plugin, static_cast<int>(i));
    }
}

int Run(const Options &options)
{
    std::string folder = options.pluginsFolder.empty() ? BuiltPluginsFolder()
                                                       : FullPath(options.pluginsFolder);
    PluginList plugins;
    std::string reason;
    if (!LoadPlugins(folder, options.language, &plugins, &reason))
        return Fail(1, reason);

    UINT codePage = options.codePage ? options.codePage : CodePageOfLanguage(options.language);
    SetHostCodePage(codePage);
    KeysAndScreen io;
    if (!OpenKeysAndScreen(options, codePage, &io, &reason))
        return Fail(2, reason);
    SnapshotWriter snapshots;
    if (!snapshots.Open(options.screenFile, options.attributesFile, &reason))
        return Fail(2, reason);

    int width = options.width ? options.width : io.hasConsole ? io.console.Width() : DefaultWidth;
    int height = options.height ? options.height
                                : io.hasConsole ? io.console.Height() : DefaultHeight;
    Ui ui(width, height, *io.keys, io.hasConsole ? &io.console : nullptr, &snapshots);
    StartServices(ui, plugins, options.language);
    StartPlugins(plugins);
    RunPluginsMenu(ui, plugins);

    io.console.Close();
    if (io.consoleKeys)
        io.consoleKeys->Close();
    UnloadPlugins(plugins);
    return 0;
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error))
        return Fail(2, error + " (plughost --help shows the options)");
    if (options.showUsage) {
        fputs(Usage, stdout);
        return 0;
    }
    return Run(options);
}
