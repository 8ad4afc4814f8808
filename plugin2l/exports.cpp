// The functions far2l looks up in a wide plugin, by their plain C names.
// Nothing of a panel plugin is exported, so far2l never takes it for one.
#include "host.h"
#include "../module/command_line_name.h"
#include "../module/create_module.h"
#include "../module/host_port.h"
#include "module/messages.h"
#include "../module/module_options.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

static const wchar_t *PluginMenuItems[1];
static const wchar_t *PluginConfigItems[1];
// The prefix as last published: far2l keeps the pointer.
static wchar_t PublishedPrefix[CommandPrefixSize];

EXPORT int GetMinFarVersionW()
{
    return FarMinimumVersion;
}

EXPORT void SetStartupInfoW(const PluginStartupInfo *info)
{
    KeepStartupInfo(info);
}

EXPORT void GetPluginInfoW(PluginInfo *info)
{
    // far2l zero-fills the record and sets no StructSize of its own.
    info->StructSize = sizeof(PluginInfo);
    PluginMenuItems[0] = GetMessageText(MsgMenuEntry);
    info->PluginMenuStrings = PluginMenuItems;
    info->PluginMenuStringsNumber = 1;
    // The configuration line is named like the menu entry.
    PluginConfigItems[0] = PluginMenuItems[0];
    info->PluginConfigStrings = PluginConfigItems;
    info->PluginConfigStringsNumber = 1;
    static ModuleOptions options;
    LoadModuleOptions(&options);
    CopyText(PublishedPrefix, CommandPrefixSize, options.commandPrefix);
    info->CommandPrefix = PublishedPrefix[0] ? PublishedPrefix : nullptr;
}

EXPORT HANDLE OpenPluginW(int openFrom, INT_PTR item)
{
    if (openFrom == OPEN_COMMANDLINE && item) {
        // The text after the prefix, which lives only during the call.
        static wchar_t name[DialogTextSize];
        NameFromCommandLine(reinterpret_cast<const wchar_t *>(item), name);
        CreateModule(name);
    } else {
        CreateModule();
    }
    return InvalidHandle();  // no panel: anything else, null too, is taken for one
}

EXPORT int ConfigureW(int itemNumber)
{
    // Reached from the configuration menu and by Shift+F9 on the menu line
    // alike: both open the options. Non-zero has far2l ask GetPluginInfoW
    // again, so that a new prefix is in force at once.
    (void)itemNumber;
    return ConfigureModuleOptions() ? 1 : 0;
}
