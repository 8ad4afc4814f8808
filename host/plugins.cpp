/*
 * Finds the DLLs of a plugins folder, loads those built for this host's machine type and gives
 * each the binding its exports call for. Loading goes from the file's header to LoadLibraryExA,
 * the binding and then the language texts, and the list takes over the finished plugin. The list
 * owns bindings and modules until UnloadPlugins releases them, in that order for each plugin.
 */
#include "plugins.h"

#include "folders.h"
#include "language_files.h"
#include "plugin_bindings.h"
#include "text_lines.h"

namespace {

std::string SystemMessage(DWORD error)
{
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, text, sizeof(text), nullptr);
    // System messages end in a full stop and a line break, which would spoil a one-line reason:
    // "Access is denied." with its line break becomes "error 5: Access is denied".
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                          text[length - 1] == '.' || text[length - 1] == ' '))
        text[--length] = '\0';
    return "error " + std::to_string(error) + (length ? ": " + std::string(text) : "");
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, path, sizeof(path));
    return std::string(path, length);
}

std::string NameWithoutExtension(const std::string &path)
{
    std::string name = FileNameOf(path);
    // A name without a dot stays whole, as rfind then gives npos and substr takes everything.
    return name.substr(0, name.rfind('.'));
}

// The machine type in a file's PE header; 0 when it is not a PE image.
WORD MachineOf(const std::string &path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    IMAGE_DOS_HEADER dos = {};
    DWORD signature = 0, got = 0;
    IMAGE_FILE_HEADER header = {};
    // Each step runs only if the one before succeeded: the DOS header gives the offset of the PE
    // signature, and the file header with the machine type follows that signature directly. Any
    // failure ends in 0.
    bool read = ReadFile(file, &dos, sizeof(dos), &got, nullptr) && got == sizeof(dos) &&
                dos.e_magic == IMAGE_DOS_SIGNATURE &&
                SetFilePointer(file, dos.e_lfanew, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                ReadFile(file, &signature, sizeof(signature), &got, nullptr) &&
                signature == IMAGE_NT_SIGNATURE &&
                ReadFile(file, &header, sizeof(header), &got, nullptr) && got == sizeof(header);
    CloseHandle(file);
    return read ? header.Machine : 0;
}

// The pointer size tells which host this is: 4 bytes means x86, otherwise x64.
const WORD HostMachine = sizeof(void *) == 4 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;

// A DLL built for another machine is not for this host; one that is no PE
// image at all is tried, and its load failure reported.
bool OfOtherMachine(const std::string &path)
{
    WORD machine = MachineOf(path);
    return machine != 0 && machine != HostMachine;
}

void LoadTexts(Plugin &plugin, const std::string &language)
{
    plugin.languageFile = ChooseLanguageFile(plugin.folder, "*.lng", language);
    std::vector<std::string> lines;
    // Without a language file, or with one that cannot be read, messages stays empty and the
    // plugin is still loaded.
    if (!plugin.languageFile.empty() && ReadTextLines(plugin.languageFile, &lines))
        plugin.messages = ParseMessages(lines);
}

// True also when the DLL is skipped, so that the caller goes on with the next one; false ends the
// whole loading.
bool LoadPlugin(const std::string &path, const std::string &language, PluginList *plugins,
                std::string *reason)
{
    if (OfOtherMachine(path))
        return true;
    std::unique_ptr<Plugin> plugin(new Plugin());
    // The DLL's own folder comes first when its imports are looked for.
    plugin->module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!plugin->module) {
        *reason = "cannot load " + path + " (" + SystemMessage(GetLastError()) + ")";
        return false;
    }
    // The path is asked from the loaded module, and the folder and name are derived from it rather
    // than from the path passed in.
    plugin->path = ModulePath(plugin->module);
    plugin->folder = FolderOf(plugin->path);
    plugin->name = NameWithoutExtension(plugin->path);
    bool native = GetProcAddress(plugin->module, "GetGlobalInfoW") != nullptr;
    plugin->binding = native ? MakeNativeBinding(*plugin) : MakeLegacyBinding(*plugin, reason);
    // The binding is already gone here, so no plugin code is needed any more and the module can be
    // released.
    if (native && !plugin->binding) {
        FreeLibrary(plugin->module);  // skipped without a word, as the real host does
        return true;
    }
    // A 1.x plugin without its exports still goes into the list, with a null binding, so that
    // UnloadPlugins frees its module; the false result then stops the loading.
    bool complete = plugin->binding != nullptr;
    LoadTexts(*plugin, language);
    plugins->push_back(std::move(plugin));
    return complete;
}

std::vector<std::string> PluginDlls(const std::string &folder)
{
    std::vector<std::string> dlls = ListFiles(folder, "*.dll");
    for (const std::string &sub : ListFolders(folder))
        for (const std::string &dll : ListFiles(sub, "*.dll"))
            dlls.push_back(dll);
    return dlls;
}

}  // namespace

bool LoadPlugins(const std::string &folder, const std::string &language, PluginList *plugins,
                 std::string *reason)
{
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *reason = "the plugins folder " + folder + " does not exist";
        return false;
    }
    std::vector<std::string> dlls = PluginDlls(folder);
    if (dlls.empty()) {
        *reason = "no plugins found in " + folder;
        return false;
    }
    // Stops at the first failure. Plugins loaded before it stay in the list, for the caller to
    // unload.
    for (const std::string &dll : dlls)
        if (!LoadPlugin(dll, language, plugins, reason))
            return false;
    // DLLs were found, but each was skipped.
    if (plugins->empty()) {
        *reason = "no plugins for this host found in " + folder;
        return false;
    }
    return true;
}

void UnloadPlugins(PluginList &plugins)
{
    for (std::unique_ptr<Plugin> &plugin : plugins) {
        // The binding goes before its module: a native binding's destructor calls ExitFARW, whose
        // code is gone after FreeLibrary.
        plugin->binding.reset();
        FreeLibrary(plugin->module);
    }
    plugins.clear();
}
