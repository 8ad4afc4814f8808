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
#include "console_interrupts.h"
#include "console_output.h"
#include "folders.h"
#include "host_texts.h"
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

// The build puts the plugin folders next to the host's host/: dist/ for the
// 1.x build; the 64-bit tree has none, and its host takes the 3.x dist3/.
std::string BuiltPluginsFolder()
{
#ifdef _WIN64
    const char *dist = "\\..\\dist3";
#else
    const char *dist = "\\..\\dist";
#endif
    char exe[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, exe, sizeof(exe));
    return FullPath(FolderOf(std::string(exe, length)) + dist);
}

// The console is given back on every way out of Run.
struct KeysAndScreen {
    std::unique_ptr<KeySource> keys;
    ConsoleKeys *consoleKeys = nullptr;
    ConsoleOutput console;
    bool hasConsole = false;

    ~KeysAndScreen()
    {
        console.Close();
        if (consoleKeys)
            consoleKeys->Close();
    }
};

// A script needs no console; without one the console gives the keys and
// shows the screen.
bool OpenKeysAndScreen(const Options &options, UINT codePage, KeysAndScreen *io,
                       std::string *error)
{
    KeepRunningOnInterrupts();
    io->hasConsole = io->console.Open(codePage);
    if (options.wholeFrames)
        io->console.DrawWholeFrames();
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
    consoleKeys->RedrawOnWindowEvents(&io->console);
    io->consoleKeys = consoleKeys.get();
    io->keys = std::move(consoleKeys);
    return true;
}

std::string Joined(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// A language asked for must be one that some plugin's files are in; when
// none of them has language files, every language is as good as another.
bool CheckLanguage(const Options &options, const PluginList &plugins, std::string *reason)
{
    std::vector<std::string> folders;
    for (const std::unique_ptr<Plugin> &plugin : plugins)
        folders.push_back(plugin->folder);
    std::vector<std::string> offered = LanguagesOffered(folders);
    if (!options.languageAsked || offered.empty() || HasLanguage(offered, options.language))
        return true;
    *reason = "no plugin offers the language " + options.language +
              "; the plugins' files offer " + Joined(offered);
    return false;
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// Keys are never typed into a window the user cannot see: a console too
// small for the host's windows, or smaller than the screen asked for, is
// refused before anything is drawn on it.
bool CheckConsoleSize(const Options &options, const KeysAndScreen &io, std::string *reason)
{
    if (!io.hasConsole)
        return true;
    int width = io.console.Width(), height = io.console.Height();
    std::string found = "the console is " + SizeText(width, height);
    if (options.width) {
        if (options.scripted || (options.width <= width && options.height <= height))
            return true;
        *reason = found + ", smaller than --size " + SizeText(options.width, options.height);
        return false;
    }
    if (width >= SmallestWidth && height >= SmallestHeight)
        return true;
    *reason = found + "; the host needs at least " + SizeText(SmallestWidth, SmallestHeight);
    return false;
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
    // The host's code page is the system's OEM one, as the real host's is:
    // its file names, language files, history and console all use it.
    UINT codePage = GetOEMCP();
    SetHostLanguage(options.language);
    if (options.codePage && options.codePage != codePage)
        return Fail(2, "--codepage " + std::to_string(options.codePage) +
                           " is not the system's OEM code page " + std::to_string(codePage) +
                           " (Wine takes it from the Unix locale; tools/run-host starts it in"
                           " the right one)");
    std::string folder = options.pluginsFolder.empty() ? BuiltPluginsFolder()
                                                       : FullPath(options.pluginsFolder);
    PluginList plugins;
    std::string reason;
    if (!LoadPlugins(folder, options.language, &plugins, &reason))
        return Fail(1, reason);

    SetHostCodePage(codePage);
    KeysAndScreen io;
    if (!CheckLanguage(options, plugins, &reason) ||
        !OpenKeysAndScreen(options, codePage, &io, &reason) ||
        !CheckConsoleSize(options, io, &reason))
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
    UnloadPlugins(plugins);
    return 0;
}

}  // namespace

int main()
{
    // As the real host: every file function takes and gives OEM names.
    SetFileApisToOEM();
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error))
        return Fail(2, error + " (tools/run-host --help shows the options)");
    if (options.showUsage) {
        fputs(Usage, stdout);
        return 0;
    }
    return Run(options);
}
