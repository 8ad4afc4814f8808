// The options as the 3.x binding keeps and edits them.
#pragma once

#include "../module/module_options.h"

// Stores every option; a failure is not reported.
void SaveModuleOptions(const ModuleOptions &options);

// The options dialog, again after a prefix the host could not take; true
// when the options were stored.
bool ConfigureModuleOptions();
