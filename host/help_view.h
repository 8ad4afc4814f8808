// The help window: a topic of a plugin's help file in a framed box, over
// whatever is on the screen. Esc closes it.
#pragma once

#include <string>

#include "help_file.h"
#include "ui.h"

// Up/Down, PgUp/PgDn, Home/End scroll; Tab and Shift+Tab pick a link, Enter
// follows it, Backspace goes back to the topic before.
void ShowHelp(Ui &ui, const HelpFile &help, const std::wstring &topicName);
