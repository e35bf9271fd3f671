#pragma once
// The prompter of the program on a screen: modal Qt message boxes, QInputDialog, the main window's
// QFileDialog and the text-file type dialog.

#include <QStringList>

#include "prompts.h"

namespace qor::dbm {

class QtPrompter : public Prompter {
public:
  int Show(const ui::Box& box) override;
  std::string InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::vector<std::string> OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) override;
  int TextFileType(ui::WindowHandle owner) override;
};

// The name filters of a QFileDialog for a filter "description|pattern|...": each pair as
// "description (pattern)" unless the description already ends with its patterns in parentheses;
// "*.*" matches every file, also one without an extension.
QStringList FileDialogNameFilters(const std::string& filter);

}  // namespace qor::dbm
