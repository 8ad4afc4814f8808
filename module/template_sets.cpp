/*
 * Gathers the folder names found in two places into one sorted list, and checks such names and
 * joins them to paths. FindTemplateSets empties the list, then passes it as the context with which
 * AddSetName is called back. Sorting, lookup and the test for duplicates share CompareNames, so
 * they agree on which names are equal.
 */
#include "template_sets.h"

#include "file_port.h"
#include "host_port.h"
#include "text.h"

static TCHAR LowerAscii(TCHAR c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<TCHAR>(c - 'A' + 'a') : c;
}

// Below zero, zero or above as a sorts before, with or after b, ASCII case
// aside: Windows' file systems take "Class" and "class" for one name.
static int CompareNames(const TCHAR *a, const TCHAR *b)
{
    // Testing a for its end is enough: where b ends first, its NUL differs from a's character.
    for (; *a && LowerAscii(*a) == LowerAscii(*b); ++a, ++b) {
    }
    return static_cast<int>(LowerAscii(*a)) - static_cast<int>(LowerAscii(*b));
}

int TemplateSetIndex(const TemplateSets &sets, const TCHAR *name)
{
    for (int i = 0; i < sets.count; ++i)
        if (CompareNames(sets.names[i], name) == 0)
            return i;
    return -1;
}

// Puts the name into the sorted list unless it is there already.
static void AddSetName(const TCHAR *name, void *context)
{
    TemplateSets &sets = *static_cast<TemplateSets *>(context);
    if (sets.count == MaxTemplateSets || TextLength(name) >= TemplateSetNameSize ||
        TemplateSetIndex(sets, name) >= 0)
        return;
    int at = sets.count;
    // Moves larger names up one place from the end: B put into a, c moves c to 2 and lands at 1.
    for (; at > 0 && CompareNames(sets.names[at - 1], name) > 0; --at)
        CopyText(sets.names[at], TemplateSetNameSize, sets.names[at - 1]);
    CopyText(sets.names[at], TemplateSetNameSize, name);
    ++sets.count;
}

void FindTemplateSets(TemplateSets *sets)
{
    static TCHAR own[MAX_PATH], shipped[MAX_PATH];
    GetTemplateFolders(own, shipped);
    sets->count = 0;
    // The user's folder goes first, so its spelling stays when a shipped name differs only in
    // case.
    if (own[0])
        ListPortFolders(own, AddSetName, sets);
    if (shipped[0])
        ListPortFolders(shipped, AddSetName, sets);
}

bool JoinFolderPath(const TCHAR *folder, const TCHAR *name, TCHAR (&path)[MAX_PATH])
{
    int length = TextLength(folder);
    if (length == 0 || length + 1 >= MAX_PATH)
        return false;
    CopyText(path, MAX_PATH, folder);
    // The separator overwrites the NUL just copied; copying the name ends the path again.
    if (!PortEndsFolder(folder[length - 1]))
        path[length++] = PortFolderSeparator();
    return CopyText(path + length, MAX_PATH - length, name);
}

bool IsTemplateSetName(const TCHAR *name)
{
    for (const TCHAR *c = name; *c; ++c)
        if (PortEndsFolder(*c) || *c == '/' || *c == '\\')
            return false;
    return name[0] && !(name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])));
}
