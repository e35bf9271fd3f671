#pragma once
// Tests: a prompter that answers from a script. Each question takes the next answer of the script,
// which must be of the question's kind (and, where given, expect a part of its text); a question the
// script does not expect fails the running test and gets a cancelling answer, so that nothing blocks.
// Every question is recorded. ScopedScriptedPrompter installs one for its lifetime and fails the test
// when answers are left over.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "prompts.h"

namespace qor::dbm::testing {

enum class PromptKind { MessageBox, InputBox, OpenFiles, TextFileType };

// One question as it was put.
struct PromptRecord {
  PromptKind kind = PromptKind::MessageBox;
  ui::WindowHandle owner = nullptr;
  std::string text;     // box text, input prompt, dialog title
  std::string caption;  // box caption, input title
  unsigned style = 0;   // box style
  std::string defaultText;
  OpenFileRequest request;
};

class ScriptedPrompter : public Prompter {
public:
  // The answers, in the order the questions are expected. expectedText, when given, must be part of
  // the question's text.
  ScriptedPrompter& AnswerBox(int answer, std::optional<std::string> expectedText = std::nullopt);
  ScriptedPrompter& AnswerInput(std::string answer, std::optional<std::string> expectedText = std::nullopt);
  ScriptedPrompter& AnswerFiles(std::vector<std::string> paths);
  ScriptedPrompter& AnswerTextFileType(int answer);

  std::vector<PromptRecord> Prompts() const { return prompts_; }
  std::vector<PromptRecord> Boxes() const;  // the message boxes among them
  std::size_t UnusedAnswers() const { return script_.size(); }

  int Show(const ui::Box& box) override;
  std::string InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::vector<std::string> OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) override;
  int TextFileType(ui::WindowHandle owner) override;

private:
  struct Answer {
    PromptKind kind;
    int number = 0;
    std::string text;
    std::vector<std::string> paths;
    std::optional<std::string> expectedText;
  };
  // The next answer when it is of the record's kind and expects its text; else a test failure and none.
  std::optional<Answer> Take(const PromptRecord& record);

  std::deque<Answer> script_;
  std::vector<PromptRecord> prompts_;
};

class ScopedScriptedPrompter {
public:
  ScopedScriptedPrompter();
  ~ScopedScriptedPrompter();
  ScopedScriptedPrompter(const ScopedScriptedPrompter&) = delete;
  ScopedScriptedPrompter& operator=(const ScopedScriptedPrompter&) = delete;
  ScriptedPrompter& operator*() { return *prompter_; }
  ScriptedPrompter* operator->() { return prompter_.get(); }

private:
  std::shared_ptr<ScriptedPrompter> prompter_;
  std::shared_ptr<Prompter> previous_;
};

}  // namespace qor::dbm::testing
