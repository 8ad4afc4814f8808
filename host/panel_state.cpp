/*
 * Keeps one panel state for the whole host: the entries of the current folder and a cursor into
 * them. The entries are read on the first question about items or cursor and kept until
 * RereadPanel, so a change of folder shows in PanelFolder at once but in the items after the next
 * re-read.
 */
#include "panel_state.h"

#include <windows.h>

#include <algorithm>

namespace {

struct PanelState {
    bool read = false;
    std::vector<std::wstring> items;
    size_t cursor = 0;
    bool moved = false;
};

PanelState Panel;

std::vector<std::wstring> ReadEntries(const std::wstring &folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    // Put in after sorting, so it comes first whatever the names are. It also keeps the list from
    // being empty, which makes index 0 valid after a read.
    names.insert(names.begin(), L"..");
    return names;
}

void ReadOnce()
{
    if (!Panel.read)
        RereadPanel();
}

}  // namespace

std::wstring PanelFolder()
{
    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    return folder;
}

void RereadPanel()
{
    Panel.items = ReadEntries(PanelFolder());
    Panel.read = true;
    // The folder may have shrunk: a cursor at 5 with three items left goes back to 0.
    if (Panel.cursor >= Panel.items.size())
        Panel.cursor = 0;
}

const std::vector<std::wstring> &PanelItems()
{
    ReadOnce();
    return Panel.items;
}

size_t PanelCursor()
{
    ReadOnce();
    return Panel.cursor;
}

bool MovePanelCursor(size_t index)
{
    ReadOnce();
    if (index >= Panel.items.size())
        return false;
    Panel.cursor = index;
    Panel.moved = true;
    return true;
}

std::wstring PanelCursorFile()
{
    return Panel.moved && Panel.cursor < Panel.items.size() ? Panel.items[Panel.cursor]
                                                             : std::wstring();
}
