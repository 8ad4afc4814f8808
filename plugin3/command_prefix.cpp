/*
 * Judges a command-line prefix character by character and, in HostTakesPrefix, shows the user the
 * fault found together with the prefix.
 */
#include "command_prefix.h"

#include "../module/host_port.h"
#include "module/messages.h"

static bool IsLatinLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

PrefixFault CheckCommandPrefix(const wchar_t *prefix)
{
    // The first offending character decides: "a b:" gives PrefixHasBlank.
    for (const wchar_t *c = prefix; *c; ++c) {
        if (*c == L':')
            return PrefixHasColon;
        if (*c == L' ' || *c == L'\t')
            return PrefixHasBlank;
        if (*c == L'\\' || *c == L'/')
            return PrefixHasSlash;
    }
    // "c" is refused, while "cd" and an empty prefix pass.
    if (IsLatinLetter(prefix[0]) && !prefix[1])
        return PrefixIsDrive;
    return PrefixFine;
}

bool HostTakesPrefix(const wchar_t *prefix)
{
    // Indexed by PrefixFault, so it must keep that enum's order.
    static const int texts[] = {0, MsgPrefixHasColon, MsgPrefixHasBlank, MsgPrefixHasSlash,
                                MsgPrefixIsDrive};
    PrefixFault fault = CheckCommandPrefix(prefix);
    if (fault != PrefixFine)
        ShowFailure(CommandFailure{texts[fault], prefix, 0});
    return fault == PrefixFine;
}
