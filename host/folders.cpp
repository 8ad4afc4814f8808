/*
 * Lists what a folder holds through the ...A find functions and cuts paths at their last
 * separator. ListFiles and ListFolders share one search, which keeps either the files or the
 * folders it meets and sorts the full paths.
 */
#include "folders.h"

#include <windows.h>

#include <algorithm>

namespace {

std::vector<std::string> ListEntries(const std::string &folder, const std::string &pattern,
                                     bool folders)
{
    std::vector<std::string> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &data);
    // A folder that does not exist and a pattern that matches nothing both give an empty list, not
    // an error.
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        std::string name = data.cFileName;
        bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name != "." && name != ".." && isFolder == folders)
            found.push_back(folder + "\\" + name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    std::sort(found.begin(), found.end());
    return found;
}

size_t LastSeparator(const std::string &path)
{
    return path.find_last_of("\\/");
}

}  // namespace

std::vector<std::string> ListFiles(const std::string &folder, const std::string &pattern)
{
    return ListEntries(folder, pattern, false);
}

std::vector<std::string> ListFolders(const std::string &folder)
{
    return ListEntries(folder, "*", true);
}

std::string FileNameOf(const std::string &path)
{
    size_t at = LastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FolderOf(const std::string &path)
{
    size_t at = LastSeparator(path);
    // "a\b.lng" gives "a"; a bare "b.lng" gives ".", the current folder, so the result still names
    // a folder.
    return at == std::string::npos ? std::string(".") : path.substr(0, at);
}
