/*
 * Acts as the host for a plugin with the ANSI interface: LoadPlugin finds the exports, StartPlugin
 * hands over the record with the Answer services, and RunPluginCommand opens the plugin, which can
 * then call back into those services. They answer without showing anything and count their calls
 * in PluginServiceCalls, which nothing here resets. The three steps must run in that order on the
 * same LoadedPlugin.
 */
#include "plugin_host.h"

#include <string.h>

#include "module_files.h"

const char BenchRootKey[] = "Software\\QuimbralBench\\Plugins";

ServiceCalls PluginServiceCalls;

enum { BenchModuleNumber = 1, NameItem = 1, TypeCItem = 3, TypeCppItem = 4, DialogItems = 5 };

static int FAR_API AnswerDialog(int moduleNumber, int x1, int y1, int x2, int y2,
                                const char *helpTopic, FarDialogItem *items, int count)
{
    (void)moduleNumber;
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    (void)helpTopic;
    ++PluginServiceCalls.dialog;
    // NameItem and the two type items are indexes into a layout of exactly five items, so a dialog
    // of another size gets -1 and its items stay untouched.
    if (count != DialogItems)
        return -1;
    strcpy(items[NameItem].Data, BenchModuleName);
    // Both are set, whatever the plugin preselected, so exactly one of the two types ends up
    // chosen.
    items[TypeCItem].Selected = 0;
    items[TypeCppItem].Selected = 1;
    return 1;
}

static int FAR_API AnswerMessage(int moduleNumber, DWORD flags, const char *helpTopic,
                                 const char *const *lines, int lineCount, int buttonCount)
{
    (void)moduleNumber;
    (void)flags;
    (void)helpTopic;
    (void)lines;
    (void)lineCount;
    (void)buttonCount;
    ++PluginServiceCalls.message;
    return 0;
}

static const char *FAR_API AnswerGetMsg(int moduleNumber, int messageId)
{
    (void)moduleNumber;
    (void)messageId;
    ++PluginServiceCalls.getMsg;
    return "quimbral bench";
}

// The record a real host fills: every slot set, the unused ones to a
// pattern no plugin should follow.
static PluginStartupInfo MakeStartupInfo(HMODULE module)
{
    PluginStartupInfo info;
    memset(&info, 0, sizeof(info));
    info.StructSize = sizeof(info);
    GetModuleFileNameA(module, info.ModuleName, sizeof(info.ModuleName));
    info.ModuleNumber = BenchModuleNumber;
    info.RootKey = BenchRootKey;
    info.Menu = reinterpret_cast<void *>(static_cast<uintptr_t>(0xBAD00001));
    info.Dialog = AnswerDialog;
    info.Message = AnswerMessage;
    info.GetMsg = AnswerGetMsg;
    // Gives 0xBAD00100 up to 0xBAD00114, so the address of a stray call tells the slot.
    for (int i = 0; i < 21; ++i)
        info.Other[i] = reinterpret_cast<void *>(static_cast<uintptr_t>(0xBAD00100 + i));
    return info;
}

template <typename Function>
static Function FindExport(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

bool LoadPlugin(const char *path, LoadedPlugin *plugin)
{
    plugin->module = LoadLibraryA(path);
    if (!plugin->module)
        return false;
    plugin->setStartupInfo = FindExport<SetStartupInfoFunction>(plugin->module, "SetStartupInfo");
    plugin->getPluginInfo = FindExport<GetPluginInfoFunction>(plugin->module, "GetPluginInfo");
    plugin->openPlugin = FindExport<OpenPluginFunction>(plugin->module, "OpenPlugin");
    if (plugin->setStartupInfo && plugin->getPluginInfo && plugin->openPlugin)
        return true;
    // Leaves no half-loaded plugin behind: the module is freed and its handle set to null, and the
    // export pointers must not be used after that.
    FreeLibrary(plugin->module);
    plugin->module = nullptr;
    return false;
}

void StartPlugin(const LoadedPlugin &plugin)
{
    // The record lives only for this call, so the plugin has to copy what it needs later.
    PluginStartupInfo info = MakeStartupInfo(plugin.module);
    plugin.setStartupInfo(&info);
    PluginInfo pluginInfo;
    memset(&pluginInfo, 0, sizeof(pluginInfo));
    pluginInfo.StructSize = sizeof(pluginInfo);
    plugin.getPluginInfo(&pluginInfo);
}

void RunPluginCommand(const LoadedPlugin &plugin)
{
    plugin.openPlugin(OPEN_PLUGINSMENU, 0);
}
