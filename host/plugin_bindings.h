// The two interfaces' bindings, made for a DLL just loaded.
#pragma once

#include <memory>
#include <string>

#include "plugins.h"

// A 1.x plugin: null, with the reason, when an export the host calls is
// missing (or in the 64-bit host, which has no 1.x interface).
std::unique_ptr<PluginBinding> MakeLegacyBinding(Plugin &plugin, std::string *reason);

// A native 3.x plugin (it exports GetGlobalInfoW): null when its GlobalInfo
// lacks a title, description, author or GUID, or SetStartupInfoW is missing;
// the real host then skips it without a word.
std::unique_ptr<PluginBinding> MakeNativeBinding(Plugin &plugin);
