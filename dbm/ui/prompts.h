#pragma once
// Every question the database manager puts to its user goes through one prompter: message boxes, the
// one-line input box, the open-file dialog and the text-file type dialog. The installed prompter is
// also the message-box presenter of the process, so the boxes of every module reach it. The default
// prompter writes to standard error and never waits for an answer; the program installs the Qt
// prompter when it has a screen, tests a scripted one.

#include <memory>
#include <string>
#include <vector>

#include "ui/message_box.h"
#include "ui/window_registry.h"

namespace qor::dbm {

// What the open dialog is asked for. filter is "description|pattern|description|pattern..."; the
// index is 1-based.
struct OpenFileRequest {
  std::string title;
  bool multiSelect = false;
  std::string filter;
  int filterIndex = 1;
};

class Prompter : public ui::Presenter {
public:
  // Show(box), inherited: a message box and its answer.

  // The text typed into a one-line input box, "" after Cancel.
  virtual std::string InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // The chosen files with their full paths, in the dialog's order; none after Cancel. dialog is the
  // file dialog to show (a QFileDialog*), or null for a new one.
  virtual std::vector<std::string> OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) = 0;
  // Pane or shading text files: kPaneTextFiles, kShadingTextFiles or kNoTextFileType (text_file_type.h).
  virtual int TextFileType(ui::WindowHandle owner) = 0;
};

// Answers on standard error without waiting: the default button of a box, an empty input, no files,
// no text-file type.
class ConsolePrompter : public Prompter {
public:
  int Show(const ui::Box& box) override;
  std::string InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::vector<std::string> OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) override;
  int TextFileType(ui::WindowHandle owner) override;
};

// Installs the prompter (and message-box presenter) of the process; null restores the console
// prompter. Returns the one installed before (null for the console prompter).
std::shared_ptr<Prompter> SetPrompter(std::shared_ptr<Prompter> prompter);

// The questions, put through the installed prompter.
namespace Prompt {
std::string InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                     const std::string& defaultText);
std::vector<std::string> OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request);
int TextFileType(ui::WindowHandle owner);
}  // namespace Prompt

}  // namespace qor::dbm
