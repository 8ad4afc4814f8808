// Files and folders on disk as the host looks for plugins and their files,
// and the file and folder names within a path.
#pragma once

#include <string>
#include <vector>

// The files of a folder that match a pattern such as "*.lng", sorted by name,
// as full paths.
std::vector<std::string> ListFiles(const std::string &folder, const std::string &pattern);

// Sub-folders of a folder, sorted by name, as full paths.
std::vector<std::string> ListFolders(const std::string &folder);

// What follows the last backslash or slash of a path: the file name.
std::string FileNameOf(const std::string &path);
// What comes before the last backslash or slash of a path: the folder.
std::string FolderOf(const std::string &path);
