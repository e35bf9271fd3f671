/*
 * Checks the scripted prompter, including that it fails a test when it should:
 * EXPECT_NONFATAL_FAILURE intercepts the failure and passes only if exactly one occurs and its
 * message holds the given words. The first and last cases install a prompter through
 * ScopedScriptedPrompter, and the first asks by way of the program's own services. The two between
 * call a ScriptedPrompter directly, so answers left in its script are not reported at the end.
 */
#include "testing/scripted_prompter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "text_file_type.h"
#include "ui/message_box.h"

namespace qor::dbm::testing {
namespace {

TEST(ScriptedPrompterTest, QuestionsTakeTheScriptsAnswersInOrder) {
  ScopedScriptedPrompter prompts;
  // "could not" is part of the text "The file could not be read." asked below, so the text check
  // passes.
  prompts->AnswerBox(ui::IDRETRY, "could not")
      .AnswerInput("Demo products")
      .AnswerFiles({"/data/qordata.mdb"})
      .AnswerTextFileType(kShadingTextFiles);
  // A box of any module reaches the prompter through the message-box service.
  EXPECT_EQ(ui::MessageBox(nullptr, "The file could not be read.", "QOR Database Manager", ui::MB_RETRYCANCEL),
            ui::IDRETRY);
  EXPECT_EQ(Prompt::InputBox(nullptr, "Supply a new groupname", "QOR database manager", "Unknown"), "Demo products");
  EXPECT_EQ(Prompt::OpenFiles(nullptr, {"Open new data source", false, "All Files (*.*)|*.*", 1}),
            std::vector<std::string>{"/data/qordata.mdb"});
  EXPECT_EQ(Prompt::TextFileType(nullptr), kShadingTextFiles);

  const auto asked = prompts->Prompts();
  // Fatal on purpose: the lines below index the list and would read past its end if it were
  // shorter.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[1].kind, PromptKind::InputBox);
  EXPECT_EQ(asked[1].defaultText, "Unknown");
  EXPECT_EQ(asked[2].request.title, "Open new data source");
}

TEST(ScriptedPrompterTest, AnUnexpectedQuestionFailsTheTestAndIsCancelled) {
  ScriptedPrompter prompter;
  // This 0, like the "x" values below, differs from the cancelling answer, so the checks show that
  // the call really set it.
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = prompter.Show({nullptr, "Delete?", "QOR Database Manager", ui::MB_YESNOCANCEL}),
                          "unexpected message box");
  EXPECT_EQ(answer, ui::IDCANCEL);
  std::string text = "x";
  EXPECT_NONFATAL_FAILURE(text = prompter.InputBox(nullptr, "Group?", "", "Unknown"), "unexpected input box");
  EXPECT_EQ(text, "");

  prompter.AnswerTextFileType(kPaneTextFiles);
  std::vector<std::string> files{"x"};
  EXPECT_NONFATAL_FAILURE(files = prompter.OpenFiles(nullptr, {}), "unexpected file dialog");
  EXPECT_TRUE(files.empty());
  EXPECT_EQ(prompter.UnusedAnswers(), 1u);  // the answer of another kind waits for its question
}

TEST(ScriptedPrompterTest, AWrongButtonOrTextFailsTheTest) {
  ScriptedPrompter prompter;
  // IDYES is taken by the first box, which has only an OK button, and IDOK comes back instead. As
  // that answer is used up, the second box meets the second answer and fails on its text alone.
  prompter.AnswerBox(ui::IDYES).AnswerBox(ui::IDOK, "expected words");
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = prompter.Show({nullptr, "Done.", "", ui::MB_OK}), "has no button");
  EXPECT_EQ(answer, ui::IDOK);
  EXPECT_NONFATAL_FAILURE(prompter.Show({nullptr, "other words", "", ui::MB_OK}), "does not hold");
}

TEST(ScriptedPrompterTest, AnswersLeftOverFailTheTestAtTheEnd) {
  // The inner braces end the prompter's life inside the macro, so the failure from its destructor
  // is caught here.
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedScriptedPrompter prompts;
        prompts->AnswerInput("never asked");
      },
      "were not asked for");
}

}  // namespace
}  // namespace qor::dbm::testing
