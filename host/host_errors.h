// The host's own warning boxes, for what a plugin asked and the host could
// not give: they name the plugin and what went wrong.
#pragma once

#include <string>
#include <vector>

#include "ui.h"

void ShowHostError(Ui &ui, const std::wstring &title, const std::vector<std::wstring> &lines);
