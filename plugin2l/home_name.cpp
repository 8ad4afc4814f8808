// A leading "~/" in a typed name is the home folder, as far2l reads it in
// its own file dialogs and settings; "~user" is not expanded, as in far2l.
#include "home_folder.h"
#include "../module/host_port.h"
#include "../module/utf8_conversion.h"

bool HostHomeName(const wchar_t *typed, wchar_t (&home)[MAX_PATH], const wchar_t **rest)
{
    if (typed[0] != L'~' || typed[1] != L'/')
        return false;
    const char *folder = HomeFolder();
    if (!folder)
        return false;
    Utf8ToWide(folder, home, MAX_PATH);
    // The rest is below the home however many slashes stand before it: as
    // a name of its own from the root, "~//Foo" would land in "/".
    *rest = typed + 2;
    while (**rest == L'/')
        ++*rest;
    return true;
}
