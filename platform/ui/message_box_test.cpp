/*
 * Checks the decoding of style words, the console and recording presenters, and the window
 * registry. The service tests call MessageBox as a program does, so their outcome depends on the
 * presenter installed at the time. The recorder's guard puts the former one back, so that the next
 * test starts as this one did.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

TEST(MessageBoxStyle, ButtonsIconAndDefault) {
  struct Case { unsigned style; std::vector<int> buttons; int defaultButton; Icon icon; };
  // The last case asks for a third button where there are two, and the default stays on the last,
  // IDNO.
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK, Icon::None},
      {MB_OKCANCEL | MB_ICONWARNING, {IDOK, IDCANCEL}, IDOK, Icon::Warning},
      {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDNO, Icon::Question},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, Icon::None},
      {MB_RETRYCANCEL | MB_ICONERROR, {IDRETRY, IDCANCEL}, IDRETRY, Icon::Error},
      {MB_YESNO | MB_DEFBUTTON3 | MB_ICONINFORMATION, {IDYES, IDNO}, IDNO, Icon::Information},
  };
  for (const Case& c : cases) {
    const Box box{nullptr, "t", "c", c.style};
    EXPECT_EQ(box.Buttons(), c.buttons) << c.style;
    EXPECT_EQ(box.DefaultButton(), c.defaultButton) << c.style;
    EXPECT_EQ(box.BoxIcon(), c.icon) << c.style;
  }
}

TEST(MessageBoxService, ConsoleIsTheDefaultAndNeverBlocks) {
  // Capture starts before the call, since the console presenter writes and flushes during it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, "Unknown id", "Error", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Unknown id\n");
}

TEST(MessageBoxService, RecorderAnswersFromItsQueueThenWithTheDefault) {
  ScopedRecordingPresenter recorder;
  // One answer for two boxes: the first takes it, the second finds the queue empty and gets IDOK.
  recorder->QueueAnswer(IDRETRY);
  // Only its address matters: the recorder stores the handle and does not look behind it.
  int owner = 0;
  EXPECT_EQ(MessageBox(&owner, "first", "A", MB_ABORTRETRYIGNORE), IDRETRY);
  EXPECT_EQ(MessageBox(nullptr, "second", "B", MB_OKCANCEL), IDOK);
  const std::vector<Box> boxes = recorder->Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, &owner);
  EXPECT_EQ(boxes[0].text, "first");
  EXPECT_EQ(boxes[1].caption, "B");
}

TEST(WindowRegistry, LookupNeedsClassAndTitleAndIsDoneAfresh) {
  int window = 0, other = 0;
  EXPECT_EQ(FindWindow("QorWClass", "Calculating Window Properties"), nullptr);
  {
    // Each of these two matches in just one of the strings, so a lookup that compared only the
    // class or only the title would find &other.
    WindowRegistration wrongTitle(&other, "QorWClass", "Something else");
    WindowRegistration wrongClass(&other, "Other", "Calculating Window Properties");
    EXPECT_EQ(FindWindow("QorWClass", "Calculating Window Properties"), nullptr);
    WindowRegistration main(&window, "QorWClass", "Calculating Window Properties");
    EXPECT_EQ(FindWindow("QorWClass", "Calculating Window Properties"), &window);
    main.SetTitle("Renamed");
    EXPECT_EQ(FindWindow("QorWClass", "Calculating Window Properties"), nullptr);
    EXPECT_EQ(FindWindow("QorWClass", "Renamed"), &window);
  }
  // The registrations ended with their scope, so the last title finds nothing either.
  EXPECT_EQ(FindWindow("QorWClass", "Renamed"), nullptr);
}

}  // namespace
}  // namespace qor::ui
