/*
 * Shows four boxes around two nested window registrations and checks which owner each recorded box
 * got, so the lookup must happen anew at every call.
 */
#include "data/show_message.h"

#include <gtest/gtest.h>

#include "ui/window_registry.h"

namespace qor::calc {

TEST(ShowMessage, OwnerIsTheDriverWindowWhenClassAndTitleMatch) {
  qor::ui::ScopedRecordingPresenter boxes;
  int driver = 0, other = 0;

  ShowMessage("no window", "Error", MB_OK | MB_ICONERROR);
  {
    // Shares only the class with the wanted window, so the second box must stay without owner
    // although a window is registered.
    qor::ui::WindowRegistration sameClassOtherTitle(&other, "QorWClass", "Another title");
    ShowMessage("other title", "Warning", MB_OK | MB_ICONWARNING);
    qor::ui::WindowRegistration window(&driver, "QorWClass", "Calculating Window Properties");
    ShowMessage("driver", "Message", MB_OK | MB_ICONINFORMATION);
  }
  ShowMessage("closed again", "Error", MB_OK);

  const auto shown = boxes->Boxes();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].owner, nullptr);
  EXPECT_EQ(shown[1].owner, nullptr);
  EXPECT_EQ(shown[2].owner, &driver);
  EXPECT_EQ(shown[2].caption, "Message");
  EXPECT_EQ(shown[2].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(shown[3].owner, nullptr);
}

}  // namespace qor::calc
