// The 3.x host's rules for a plugin's command-line prefix.
#pragma once

// Why the host's command line could not take a prefix.
enum PrefixFault { PrefixFine, PrefixHasColon, PrefixHasBlank, PrefixHasSlash, PrefixIsDrive };

// The host offers a line to plugins by the text before its first colon, not
// after a slash, and reads a single Latin letter as a drive. Empty: none.
PrefixFault CheckCommandPrefix(const wchar_t *prefix);
