/*
 * Answers the program's questions from a queue, so that a test can run through its dialogs without
 * a user. The Answer methods append to script_; Show, InputBox, OpenFiles and TextFileType each
 * pack their question into a PromptRecord and hand it to Take, which logs it in prompts_ and pops
 * the front answer if the kinds agree. When Take gives none, each returns its own form of
 * cancelling, so the calling code carries on after the failure is reported. The script must be
 * filled before the code under test asks.
 */
#include "testing/scripted_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "text_file_type.h"

namespace qor::dbm::testing {
namespace {

// These words end up in the failure messages, parts of which the tests of this class match.
const char* KindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::MessageBox: return "message box";
    case PromptKind::InputBox: return "input box";
    case PromptKind::OpenFiles: return "file dialog";
    case PromptKind::TextFileType: return "text-file type dialog";
  }
  return "prompt";
}

// The answer that ends a box without a choice: Cancel where it is offered, else the default button.
int CancellingAnswer(const ui::Box& box) {
  const std::vector<int> buttons = box.Buttons();
  // A box of MB_YESNOCANCEL gives IDCANCEL; one of MB_OK alone has no such button and gives IDOK.
  return std::find(buttons.begin(), buttons.end(), ui::IDCANCEL) != buttons.end() ? ui::IDCANCEL
                                                                                   : box.DefaultButton();
}

}  // namespace

ScriptedPrompter& ScriptedPrompter::AnswerBox(int answer, std::optional<std::string> expectedText) {
  // The braces fill Answer by position: kind, number, text, paths, expectedText. A field added
  // between them shifts the values here and in the three methods below.
  script_.push_back({PromptKind::MessageBox, answer, {}, {}, std::move(expectedText)});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerInput(std::string answer, std::optional<std::string> expectedText) {
  script_.push_back({PromptKind::InputBox, 0, std::move(answer), {}, std::move(expectedText)});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerFiles(std::vector<std::string> paths) {
  script_.push_back({PromptKind::OpenFiles, 0, {}, std::move(paths), std::nullopt});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerTextFileType(int answer) {
  script_.push_back({PromptKind::TextFileType, answer, {}, {}, std::nullopt});
  return *this;
}

std::vector<PromptRecord> ScriptedPrompter::Boxes() const {
  std::vector<PromptRecord> boxes;
  std::copy_if(prompts_.begin(), prompts_.end(), std::back_inserter(boxes),
               [](const PromptRecord& prompt) { return prompt.kind == PromptKind::MessageBox; });
  return boxes;
}

std::optional<ScriptedPrompter::Answer> ScriptedPrompter::Take(const PromptRecord& record) {
  // Recorded before the check, so that an unexpected question shows in Prompts() too.
  prompts_.push_back(record);
  // Only the front answer is looked at. On a mismatch it stays there, and later questions fail as
  // well until one of its kind comes.
  if (script_.empty() || script_.front().kind != record.kind) {
    ADD_FAILURE() << "unexpected " << KindName(record.kind) << ": \"" << record.caption << "\" \"" << record.text
                  << "\"";
    return std::nullopt;
  }
  Answer answer = std::move(script_.front());
  script_.pop_front();
  // The answer is already off the queue and is returned even when the text differs, so the
  // questions after it stay in step with the script.
  if (answer.expectedText && record.text.find(*answer.expectedText) == std::string::npos)
    ADD_FAILURE() << KindName(record.kind) << " \"" << record.text << "\" does not hold \"" << *answer.expectedText
                  << "\"";
  return answer;
}

int ScriptedPrompter::Show(const ui::Box& box) {
  const auto answer = Take({PromptKind::MessageBox, box.owner, box.text, box.caption, box.style, {}, {}});
  if (!answer) return CancellingAnswer(box);
  const std::vector<int> buttons = box.Buttons();
  // The refused answer is used up all the same.
  if (std::find(buttons.begin(), buttons.end(), answer->number) == buttons.end()) {
    ADD_FAILURE() << "the box \"" << box.text << "\" has no button for the answer " << answer->number;
    return CancellingAnswer(box);
  }
  return answer->number;
}

std::string ScriptedPrompter::InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
  const auto answer = Take({PromptKind::InputBox, owner, prompt, title, 0, defaultText, {}});
  // A scripted empty text and a missing answer look alike to the caller; only the reported failure
  // tells them apart.
  return answer ? answer->text : std::string();
}

std::vector<std::string> ScriptedPrompter::OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) {
  const auto answer = Take({PromptKind::OpenFiles, dialog, request.title, {}, 0, {}, request});
  return answer ? answer->paths : std::vector<std::string>();
}

int ScriptedPrompter::TextFileType(ui::WindowHandle owner) {
  const auto answer = Take({PromptKind::TextFileType, owner, "Text file type", {}, 0, {}, {}});
  return answer ? answer->number : kNoTextFileType;
}

// Members are initialised in the order of their declaration, so prompter_ must stay declared
// before previous_, whose initialiser installs it.
ScopedScriptedPrompter::ScopedScriptedPrompter()
    : prompter_(std::make_shared<ScriptedPrompter>()), previous_(SetPrompter(prompter_)) {}

ScopedScriptedPrompter::~ScopedScriptedPrompter() {
  // The previous prompter returns before the check, whatever its outcome; EXPECT is used since a
  // fatal assertion cannot stand in a destructor.
  SetPrompter(previous_);
  EXPECT_EQ(prompter_->UnusedAnswers(), 0u) << "answers of the script were not asked for";
}

}  // namespace qor::dbm::testing
