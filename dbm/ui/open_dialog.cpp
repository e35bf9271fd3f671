/*
 * Asks for files through the prompter and splits the returned paths into one folder and bare
 * names. It repeats the question until the selection fits or the user cancels, and writes to the
 * caller's variables only on success.
 */
#include "open_dialog.h"

#include <filesystem>

#include "globals.h"
#include "prompts.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm::FileHandler {
namespace {

// The length of a multiple selection in the dialog's buffer: folder, names, each ended, and an end.
std::size_t SelectionLength(const std::string& folder, const std::vector<std::string>& names) {
  // For the folder "/data" and the names "a.txt" and "b.txt" this gives 5 + 2, then 6 for each
  // name, 19 in all.
  std::size_t length = folder.size() + 2;
  for (const auto& name : names) length += name.size() + 1;
  return length;
}

}  // namespace

bool ShowOpenDialog(std::vector<std::string>& names, std::string& folder, const std::string& title,
                    bool multiSelect, const std::string& filter, int filterIndex) {
  for (;;) {
    const std::vector<std::string> paths =
        Prompt::OpenFiles(MainModule::FileDialog, {title, multiSelect, filter, filterIndex});
    if (paths.empty()) return false;
    std::vector<std::string> chosen;
    for (const auto& path : paths) chosen.push_back(std::filesystem::path(path).filename().string());
    // The first path stands for all of them, as the result has room for one folder only.
    const std::string chosenFolder = std::filesystem::path(paths.front()).parent_path().string();
    // A selection of exactly kMultiSelectBuffer characters still passes, and a single file is not
    // measured.
    if (multiSelect && SelectionLength(chosenFolder, chosen) > kMultiSelectBuffer) {
      ui::MessageBox(nullptr, "Too many files selected!", kProgramTitle, ui::MB_OK | ui::MB_ICONERROR);
      continue;
    }
    names = std::move(chosen);
    folder = chosenFolder;
    return true;
  }
}

}  // namespace qor::dbm::FileHandler
