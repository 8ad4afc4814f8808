#include "services.h"

#include <string.h>

#include "dialog.h"
#include "dialog_controls.h"
#include "folders.h"
#include "help_file.h"
#include "help_view.h"
#include "host_errors.h"
#include "language_files.h"
#include "message_box.h"

const char PluginsRootKey[] = "Software\\PlugHost\\Plugins";

namespace {

struct ServiceContext {
    Ui *ui = nullptr;
    PluginList *plugins = nullptr;
    std::string language;
};

ServiceContext Context;

Plugin *FindPlugin(int moduleNumber, const char *service)
{
    if (moduleNumber >= 0 && moduleNumber < static_cast<int>(Context.plugins->size()))
        return (*Context.plugins)[moduleNumber].get();
    ShowHostError(*Context.ui, service,
                  {"A plugin called " + std::string(service) + " with the module number " +
                       std::to_string(moduleNumber) + ",",
                   "which is not the number of a loaded plugin."});
    return nullptr;
}

std::string TextOf(const char *text)
{
    return text ? text : "";
}

void ReportMissingMessage(Plugin &plugin, int id)
{
    if (!plugin.reportedIds.insert(id).second)
        return;
    std::vector<std::string> lines;
    lines.push_back("The plugin " + plugin.name + " asked for message " + std::to_string(id) + ",");
    if (plugin.languageFile.empty()) {
        lines.push_back("but its folder has no language file (*.lng):");
        lines.push_back(plugin.folder);
    } else {
        int count = static_cast<int>(plugin.messages.size());
        lines.push_back("but " + FileNameOf(plugin.languageFile) + " has " +
                        (count ? "messages 0 to " + std::to_string(count - 1) + " only."
                               : "no messages."));
    }
    ShowHostError(*Context.ui, "Language file", lines);
}

// A topic of the plugin's help file, chosen by language like its language
// file; the user is told when there is no help file.
void ShowPluginHelp(Plugin &plugin, const std::string &topic)
{
    std::string path = ChooseLanguageFile(plugin.folder, "*.hlf", Context.language);
    HelpFile help;
    if (path.empty() || !ReadHelpFile(path, &help)) {
        ShowHostError(*Context.ui, "Help",
                      {"The plugin " + plugin.name + " has no help file (*.hlf) in its folder:",
                       plugin.folder});
        return;
    }
    ShowHelp(*Context.ui, help, topic);
}

std::function<void()> HelpFor(Plugin &plugin, const char *topic)
{
    if (topic == nullptr || *topic == '\0')
        return nullptr;
    std::string name = topic;
    return [&plugin, name] { ShowPluginHelp(plugin, name); };
}

void ReportUnsupportedItems(Plugin &plugin, const std::vector<int> &types)
{
    std::string list;
    for (int type : types)
        list += (list.empty() ? "" : ", ") + std::to_string(type);
    ShowHostError(*Context.ui, "Dialog",
                  {"The plugin " + plugin.name + " asked for dialog items of type " + list + ",",
                   "which this host does not draw."});
}

int FAR_API HostDialog(int moduleNumber, int x1, int y1, int x2, int y2, const char *helpTopic,
                       FarDialogItem *items, int count)
{
    Plugin *plugin = FindPlugin(moduleNumber, "Dialog");
    if (!plugin || !items || count <= 0)
        return -1;
    std::vector<int> unsupported = UnsupportedTypes(items, count);
    if (!unsupported.empty())
        ReportUnsupportedItems(*plugin, unsupported);
    Ui &ui = *Context.ui;
    Rect dialog = PlaceDialog(ui.screen, x1, y1, x2, y2);
    return RunDialog(ui, dialog, items, count, HelpFor(*plugin, helpTopic));
}

int FAR_API HostMessage(int moduleNumber, DWORD flags, const char *helpTopic,
                        const char *const *lines, int lineCount, int buttonCount)
{
    Plugin *plugin = FindPlugin(moduleNumber, "Message");
    if (!plugin || !lines || lineCount <= 0)
        return -1;
    MessageBoxRequest request;
    request.warning = (flags & FMSG_WARNING) != 0;
    request.leftAlign = (flags & FMSG_LEFTALIGN) != 0;
    request.title = TextOf(lines[0]);
    int buttons = buttonCount < 0 ? 0 : buttonCount > lineCount - 1 ? lineCount - 1 : buttonCount;
    for (int i = 1; i < lineCount - buttons; ++i)
        request.body.push_back(TextOf(lines[i]));
    for (int i = lineCount - buttons; i < lineCount; ++i)
        request.buttons.push_back(TextOf(lines[i]));
    request.showHelp = HelpFor(*plugin, helpTopic);
    return ShowMessageBox(*Context.ui, request);
}

const char *FAR_API HostGetMsg(int moduleNumber, int id)
{
    Plugin *plugin = FindPlugin(moduleNumber, "GetMsg");
    if (!plugin)
        return "";
    if (id >= 0 && id < static_cast<int>(plugin->messages.size()))
        return plugin->messages[id].c_str();
    ReportMissingMessage(*plugin, id);
    return "";
}

}  // namespace

void StartServices(Ui &ui, PluginList &plugins, const std::string &language)
{
    Context.ui = &ui;
    Context.plugins = &plugins;
    Context.language = language;
}

void FillStartupInfo(Plugin &plugin, int moduleNumber)
{
    PluginStartupInfo &info = plugin.startupInfo;
    memset(&info, 0, sizeof(info));
    info.StructSize = sizeof(info);
    strncpy(info.ModuleName, plugin.path.c_str(), sizeof(info.ModuleName) - 1);
    info.ModuleNumber = moduleNumber;
    info.RootKey = PluginsRootKey;
    info.Dialog = HostDialog;
    info.Message = HostMessage;
    info.GetMsg = HostGetMsg;
}
