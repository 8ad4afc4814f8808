#include "services.h"

#include "folders.h"
#include "help_file.h"
#include "help_view.h"
#include "host_errors.h"
#include "language_files.h"
#include "text_codes.h"

ServiceContext Services;

namespace {

// A topic of the plugin's help file, chosen by language like its language
// file; the user is told when there is no help file.
void ShowPluginHelp(Plugin &plugin, const std::wstring &topic)
{
    std::string path = ChooseLanguageFile(plugin.folder, "*.hlf", Services.language);
    HelpFile help;
    if (path.empty() || !ReadHelpFile(path, &help)) {
        ShowHostError(*Services.ui, L"Help",
                      {L"The plugin " + NameOf(plugin) + L" has no help file (*.hlf) in its folder:",
                       FromFileApi(plugin.folder)});
        return;
    }
    ShowHelp(*Services.ui, help, topic);
}

}  // namespace

void StartServices(Ui &ui, PluginList &plugins, const std::string &language)
{
    Services.ui = &ui;
    Services.plugins = &plugins;
    Services.language = language;
}

std::wstring NameOf(const Plugin &plugin)
{
    return FromFileApi(plugin.name);
}

std::function<void()> HelpFor(Plugin &plugin, const std::wstring &topic)
{
    if (topic.empty())
        return nullptr;
    return [&plugin, topic] { ShowPluginHelp(plugin, topic); };
}

void ShowFirstHelpTopic(Plugin &plugin, const std::vector<std::wstring> &topics)
{
    std::string path = ChooseLanguageFile(plugin.folder, "*.hlf", Services.language);
    HelpFile help;
    std::wstring chosen = topics.empty() ? L"Contents" : topics.back();
    if (!path.empty() && ReadHelpFile(path, &help)) {
        for (const std::wstring &topic : topics) {
            if (help.Find(topic)) {
                chosen = topic;
                break;
            }
        }
    }
    ShowPluginHelp(plugin, chosen);
}

void ReportMissingMessage(Plugin &plugin, int id)
{
    if (!plugin.reportedIds.insert(id).second)
        return;
    std::vector<std::wstring> lines;
    lines.push_back(L"The plugin " + NameOf(plugin) + L" asked for message " + std::to_wstring(id) +
                    L",");
    if (plugin.languageFile.empty()) {
        lines.push_back(L"but its folder has no language file (*.lng):");
        lines.push_back(FromFileApi(plugin.folder));
    } else {
        int count = static_cast<int>(plugin.messages.size());
        lines.push_back(L"but " + FromFileApi(FileNameOf(plugin.languageFile)) + L" has " +
                        (count ? L"messages 0 to " + std::to_wstring(count - 1) + L" only."
                               : std::wstring(L"no messages.")));
    }
    ShowHostError(*Services.ui, L"Language file", lines);
}

void ReportUnsupportedItems(Plugin &plugin, const std::vector<int> &types)
{
    std::wstring list;
    for (int type : types)
        list += (list.empty() ? L"" : L", ") + std::to_wstring(type);
    ShowHostError(*Services.ui, L"Dialog",
                  {L"The plugin " + NameOf(plugin) + L" asked for dialog items of type " + list + L",",
                   L"which this host does not draw."});
}
