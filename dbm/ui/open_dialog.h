#pragma once
// The open dialog of every open command, on the main window's file dialog (MainModule::FileDialog).

#include <cstddef>
#include <string>
#include <vector>

namespace qor::dbm::FileHandler {

// The file names a multiple selection can return at most: the folder and every name, each followed
// by a character, and one more, as the dialog's buffer holds them.
inline constexpr std::size_t kMultiSelectBuffer = 6400;

// Shows the dialog with the title, the filter ("description|pattern|...") and the 1-based filter
// index; a single file need not exist, only its folder. True when the user chose at least one file:
// names then holds the chosen names without folder, in the dialog's order, and folder their folder.
// False after Cancel. A multiple selection too long for the buffer shows "Too many files selected!"
// and the dialog again.
bool ShowOpenDialog(std::vector<std::string>& names, std::string& folder, const std::string& title,
                    bool multiSelect, const std::string& filter, int filterIndex);

}  // namespace qor::dbm::FileHandler
