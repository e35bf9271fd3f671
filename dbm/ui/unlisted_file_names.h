#pragma once
// The files of a folder that the open dialog cannot list: names that are not UTF-8 (written by a
// system that used Latin-1 for its file names), which Qt leaves out of every folder it reads.

#include <string>
#include <vector>

namespace qor::dbm {

// The names of the folder's files that are not UTF-8, as their bytes stand, in the order of the
// folder's listing; none when the folder cannot be listed. Only the folder is read, no file.
std::vector<std::string> FileNamesNotUtf8(const std::string& folder);

// "The folder F also holds a file whose name is not UTF-8, which the open dialog cannot list: 'café.txt'
// (its name read as Latin-1). Rename it in UTF-8 to open it." (for several files, each named).
std::string UnlistedFilesText(const std::string& folder, const std::vector<std::string>& names);

}  // namespace qor::dbm
