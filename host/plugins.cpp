#include "plugins.h"

#include "folders.h"
#include "language_files.h"
#include "text_lines.h"

namespace {

std::string SystemMessage(DWORD error)
{
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, text, sizeof(text), nullptr);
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
    return name.substr(0, name.rfind('.'));
}

template <typename Export>
bool FindExport(Plugin &plugin, const char *name, Export *found, std::string *reason)
{
    *found = reinterpret_cast<Export>(
        reinterpret_cast<void (*)()>(GetProcAddress(plugin.module, name)));
    if (*found == nullptr && reason)
        *reason = plugin.path + " does not export " + name;
    return *found != nullptr;
}

void LoadTexts(Plugin &plugin, const std::string &language)
{
    plugin.languageFile = ChooseLanguageFile(plugin.folder, "*.lng", language);
    std::vector<std::string> lines;
    if (!plugin.languageFile.empty() && ReadTextLines(plugin.languageFile, &lines))
        plugin.messages = ParseMessages(lines);
}

bool LoadPlugin(const std::string &path, const std::string &language, PluginList *plugins,
                std::string *reason)
{
    std::unique_ptr<Plugin> plugin(new Plugin());
    // The DLL's own folder comes first when its imports are looked for.
    plugin->module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!plugin->module) {
        *reason = "cannot load " + path + " (" + SystemMessage(GetLastError()) + ")";
        return false;
    }
    plugin->path = ModulePath(plugin->module);
    plugin->folder = FolderOf(plugin->path);
    plugin->name = NameWithoutExtension(plugin->path);
    bool complete = FindExport(*plugin, "SetStartupInfo", &plugin->setStartupInfo, reason) &&
                    FindExport(*plugin, "GetPluginInfo", &plugin->getPluginInfo, reason) &&
                    FindExport(*plugin, "OpenPlugin", &plugin->openPlugin, reason);
    FindExport(*plugin, "ClosePlugin", &plugin->closePlugin, nullptr);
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
    for (const std::string &dll : dlls)
        if (!LoadPlugin(dll, language, plugins, reason))
            return false;
    return true;
}

void UnloadPlugins(PluginList &plugins)
{
    for (std::unique_ptr<Plugin> &plugin : plugins)
        FreeLibrary(plugin->module);
    plugins.clear();
}
