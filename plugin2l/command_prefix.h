// The command-line prefix as far2l can take it.
#pragma once

// 0 when far2l's command line can take the prefix (empty: none), else the
// message id that says why not.
int PrefixFaultText(const wchar_t *prefix);
