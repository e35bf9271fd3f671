#pragma once
// The file-system service of the database manager: path building and the errors of file access.

#include <string>
#include <string_view>

#include "automation/automation_error.h"

namespace qor::dbm::FileSystem {

// The folder and the name joined with one separator between them; the name alone for an empty folder.
std::string BuildPath(std::string_view folder, std::string_view name);

// The path of a file of the folder; a name that is not a plain file name (Utility::ValidFilename)
// raises 52, with a text that says what is wrong with it (Utility::FilenameFault), so that a name read
// from a file never reaches outside the folder.
std::string PathInFolder(std::string_view folder, std::string_view filename);

// The same for a file that must exist: a missing one raises 53 (76 when the folder is missing).
std::string ExistingFilePath(std::string_view folder, std::string_view filename);

// The file name without its folder and its last extension: "a/venetian 25mm.txt" gives "venetian 25mm".
std::string GetBaseName(std::string_view name);

// The platform's file error for a failed system call on path (errno value): 53 file not found, 76 path
// not found, 70 permission denied, 61 disk full, 57 device I/O error, else 75 path/file access error.
automation::AutomationError FileError(int errnoValue, const std::string& path);

}  // namespace qor::dbm::FileSystem
