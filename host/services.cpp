/*
 * Holds the screen, plugin list and language that the plugin services share, and uses them to show
 * plugin help and host warnings. StartServices has to run first, because the help and report
 * functions follow the pointers it stores. HelpFor only prepares a call for later, while
 * ShowFirstHelpTopic picks a topic and shows it at once; both end in ShowPluginHelp, which looks
 * up and reads the help file anew each time.
 */
#include "services.h"

#include "folders.h"
#include "help_file.h"
#include "help_view.h"
#include "host_errors.h"
#include "host_texts.h"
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
        ShowHostError(*Services.ui, HostString(HostText::Help),
                      {HostString(HostText::NoHelpFile, {NameOf(plugin)}),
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
    // The topic is copied, but the plugin is held by reference and must outlive the returned
    // function.
    return [&plugin, topic] { ShowPluginHelp(plugin, topic); };
}

void ShowFirstHelpTopic(Plugin &plugin, const std::vector<std::wstring> &topics)
{
    std::string path = ChooseLanguageFile(plugin.folder, "*.hlf", Services.language);
    HelpFile help;
    std::wstring chosen = topics.empty() ? L"Contents" : topics.back();
    // A missing file is passed over here, since ShowPluginHelp below tells the user about it.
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
    // The id is recorded before the box is shown, so asking for it again, even meanwhile, brings
    // up no second box.
    if (!plugin.reportedIds.insert(id).second)
        return;
    std::vector<std::wstring> lines;
    lines.push_back(HostString(HostText::AskedForMessage, {NameOf(plugin), std::to_wstring(id)}));
    if (plugin.languageFile.empty()) {
        lines.push_back(HostString(HostText::NoLanguageFile));
        lines.push_back(FromFileApi(plugin.folder));
    } else {
        int count = static_cast<int>(plugin.messages.size());
        std::wstring file = FromFileApi(FileNameOf(plugin.languageFile));
        // Ids start at 0, so 12 messages are reported as going up to 11; an empty list has its own
        // text, as count - 1 would be -1.
        lines.push_back(count ? HostString(HostText::MessagesUpTo, {file, std::to_wstring(count - 1)})
                              : HostString(HostText::NoMessages, {file}));
    }
    ShowHostError(*Services.ui, HostString(HostText::LanguageFile), lines);
}

void ReportUnsupportedItems(Plugin &plugin, const std::vector<int> &types)
{
    std::wstring list;
    for (int type : types)
        list += (list.empty() ? L"" : L", ") + std::to_wstring(type);
    ShowHostError(*Services.ui, HostString(HostText::Dialog),
                  {HostString(HostText::ItemsOfType, {NameOf(plugin), list}),
                   HostString(HostText::ItemsNotDrawn)});
}
