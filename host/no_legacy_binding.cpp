// The 64-bit host has no 1.x interface: the 1.x plugins are 32-bit DLLs,
// and a 64-bit DLL is a plugin only as a native one.
#include "plugin_bindings.h"

std::unique_ptr<PluginBinding> MakeLegacyBinding(Plugin &plugin, std::string *reason)
{
    *reason = plugin.path + " does not export GetGlobalInfoW";
    return nullptr;
}
