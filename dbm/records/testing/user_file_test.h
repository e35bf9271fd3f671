#pragma once
// Tests of the file readers and writer: user mode on, a scratch folder, and the boxes recorded.

#include <gtest/gtest.h>

#include "records/user_mode.h"
#include "records/testing/scratch_folder.h"
#include "ui/message_box.h"

namespace qor::dbm::testing {

class UserFileTest : public ::testing::Test {
protected:
  void SetUp() override { SetUserMode(1); }
  void TearDown() override { SetUserMode(0); }

  ScratchFolder folder_;
  ui::ScopedRecordingPresenter boxes_;
};

}  // namespace qor::dbm::testing
