// The template sets a user can choose from: folders of skeleton files, the
// user's own below the host's profile and the ones shipped beside the
// plugin, a user's set standing in for a shipped one of the same name.
#pragma once

#include "portable.h"

enum { TemplateSetNameSize = 128, MaxTemplateSets = 64 };

// The sets' names, sorted (ASCII case aside), each once.
struct TemplateSets {
    int count;
    TCHAR names[MaxTemplateSets][TemplateSetNameSize];
};

// Every set found now; one whose name is too long for the list is left out.
void FindTemplateSets(TemplateSets *sets);

// True for a name that stands for one folder below the sets' own: not
// empty, no separator, not "." or "..". A stored name is the user's to
// edit, and must not reach outside.
bool IsTemplateSetName(const TCHAR *name);

// The place of the name in the list, or -1.
int TemplateSetIndex(const TemplateSets &sets, const TCHAR *name);

// folder, the system's separator unless it ends in one, and the name; false
// when that does not fit or there is no folder.
bool JoinFolderPath(const TCHAR *folder, const TCHAR *name, TCHAR (&path)[MAX_PATH]);
