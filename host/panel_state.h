// The host's stand-in for the active file panel: its folder is the host's
// current folder, its items that folder's entries as last read (".." first,
// then the names in order), and a cursor a plugin may move. The desktop's
// top line shows the folder and the file under the cursor.
#pragma once

#include <string>
#include <vector>

std::wstring PanelFolder();

// Reads the folder's entries again (FCTL_UPDATEPANEL); the cursor stays on
// the same index.
void RereadPanel();

const std::vector<std::wstring> &PanelItems();
size_t PanelCursor();
// False for an index past the items.
bool MovePanelCursor(size_t index);

// The name under the cursor once a plugin has moved it; empty before.
std::wstring PanelCursorFile();
