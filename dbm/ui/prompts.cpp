/*
 * Holds one prompter for the whole process and forwards the Prompt questions to it, with a console
 * prompter standing in while none is installed. The lookup happens anew for each question, so a
 * SetPrompter call takes effect from the next one.
 */
#include "prompts.h"

#include <iostream>

#include "text_file_type.h"

namespace qor::dbm {
namespace {

// Returns a reference to the static pointer so that SetPrompter can swap it in place.
std::shared_ptr<Prompter>& InstalledPrompter() {
  static std::shared_ptr<Prompter> prompter;
  return prompter;
}

Prompter& CurrentPrompter() {
  static ConsolePrompter console;
  const auto& installed = InstalledPrompter();
  return installed ? *installed : static_cast<Prompter&>(console);
}

}  // namespace

int ConsolePrompter::Show(const ui::Box& box) { return ui::ConsolePresenter().Show(box); }

// The default text is ignored, so callers get the same empty string as after Cancel.
std::string ConsolePrompter::InputBox(ui::WindowHandle, const std::string& prompt, const std::string& title,
                                      const std::string&) {
  std::cerr << title << ": " << prompt << " (no answer)\n";
  return {};
}

std::vector<std::string> ConsolePrompter::OpenFiles(ui::WindowHandle, const OpenFileRequest& request) {
  std::cerr << request.title << ": no file chosen\n";
  return {};
}

int ConsolePrompter::TextFileType(ui::WindowHandle) {
  std::cerr << "Text file type: no choice made\n";
  return kNoTextFileType;
}

std::shared_ptr<Prompter> SetPrompter(std::shared_ptr<Prompter> prompter) {
  // This must precede the swap, after which prompter holds the previous one, ready to be returned.
  ui::SetPresenter(prompter);
  std::swap(InstalledPrompter(), prompter);
  return prompter;
}

namespace Prompt {

std::string InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
  return CurrentPrompter().InputBox(owner, prompt, title, defaultText);
}

std::vector<std::string> OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) {
  return CurrentPrompter().OpenFiles(dialog, request);
}

int TextFileType(ui::WindowHandle owner) { return CurrentPrompter().TextFileType(owner); }

}  // namespace Prompt
}  // namespace qor::dbm
