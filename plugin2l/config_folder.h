// Where far2l keeps a user's data, found by far2l's own rules (it exports no
// function that tells): the plugin keeps its settings below it.
#pragma once

#include <limits.h>

// <config>/plugins/quimbral: $FARSETTINGS/.config when FARSETTINGS is an
// absolute path; else $XDG_CONFIG_HOME/far2l when that is absolute, else
// <home>/.config/far2l (home as far2l finds it, home_folder.h), either
// with /custom/$FARSETTINGS when FARSETTINGS is set. False when no home is
// known or the path does not fit.
bool PluginConfigFolder(char (&folder)[PATH_MAX]);

// Makes the folder and every missing one above it, each 0700 as far2l makes
// its own; false when it is not there afterwards.
bool MakeConfigFolder(const char *folder);
