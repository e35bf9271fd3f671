/*
 * Collects the names Qt's dialog leaves out as raw bytes, and words a message in which such names
 * are converted for display.
 */
#include "unlisted_file_names.h"

#include <filesystem>
#include <system_error>

#include "records/file_text_encoding.h"

namespace qor::dbm {

std::vector<std::string> FileNamesNotUtf8(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With an error_code nothing is thrown here for a folder that is missing or unreadable: the loop
  // just does not start. A failing increment ends it with the names found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!IsWellFormedUtf8(name) && !it->is_directory(error)) names.push_back(name);
  }
  return names;
}

std::string UnlistedFilesText(const std::string& folder, const std::vector<std::string>& names) {
  const bool one = names.size() == 1;
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Two names give 'a' and 'b', three give 'a', 'b' and 'c'.
    if (i > 0) listed += i + 1 == names.size() ? " and " : ", ";
    // The raw bytes would make the message itself invalid UTF-8; converted, the byte E9 reads as
    // é.
    listed += "'" + Cp1252ToUtf8(names[i]) + "'";
  }
  return "The folder " + folder + " also holds " +
         (one ? std::string("a file whose name is") : std::to_string(names.size()) + " files whose names are") +
         " not UTF-8, which the open dialog cannot list: " + listed + " (" + (one ? "its name" : "their names") +
         " read as Latin-1). Rename " + (one ? "it" : "them") + " in UTF-8 to open " + (one ? "it" : "them") + ".";
}

}  // namespace qor::dbm
