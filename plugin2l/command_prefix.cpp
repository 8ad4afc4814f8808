// far2l's rules for a plugin's command-line prefix: far2l takes the text
// before the first colon as the typed prefix only when it has 1 to 64
// characters and no blank, slash or quote; a plugin's prefix that breaks
// them could never be typed.
#include "command_prefix.h"

#include "../module/host_port.h"
#include "module/messages.h"

enum { LongestPrefix = 64 };

int PrefixFaultText(const wchar_t *prefix)
{
    int length = 0;
    for (const wchar_t *c = prefix; *c; ++c, ++length) {
        if (*c == L' ' || *c == L'\t')
            return MsgPrefixHasBlank;
        if (*c == L'/')
            return MsgPrefixHasOnlySlash;
        if (*c == L'"' || *c == L'\'')
            return MsgPrefixHasQuote;
    }
    return length > LongestPrefix ? MsgPrefixTooLong : 0;
}

bool HostTakesPrefix(const wchar_t *prefix)
{
    int textId = PrefixFaultText(prefix);
    if (textId)
        ShowFailure(CommandFailure{textId, prefix, 0});
    return textId == 0;
}
