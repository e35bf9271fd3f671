#pragma once
// Test support of calls that run short of something (room on the disk, memory): the demo database in
// the test program's folder, as built, put back byte for byte before each call, and the boxes the
// calls show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/kept_connection.h"
#include "data/testing/shown_boxes.h"
#include "data/testing/spectra_folder.h"
#include "entry/testing/demo_database.h"
#include "process/launcher.h"
#include "process/process_environment.h"
#include "test_scratch_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

template <typename Base = ::testing::Test>
class DemoDatabaseCalls : public Base {
protected:
  // The demo database with the rows of the SQL given added.
  void PlaceDatabase(const std::vector<qor::dbbuild::SqlSource>& after = {}) {
    ASSERT_NE(folder_, std::filesystem::path(QOR_BIN_DIR) / "");  // never the folder of the demo database
    CloseKeptConnection();
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    BuildDemoDatabase(database_, after);
    original_ = qor::test::ReadFile(database_);
  }
  void TearDown() override {
    CloseKeptConnection();
    std::filesystem::remove(database_);
  }
  // The file as it was, rewritten in place, so that a kept connection sees it changed.
  void Restore() const { std::ofstream(database_, std::ios::binary | std::ios::trunc) << original_; }
  bool AsItWas() const {
    return qor::test::ReadFile(database_) == original_ && !std::filesystem::exists(folder_ / "QOR.mdb-journal");
  }
  std::string Shown() { return calc::Shown(boxes_->Boxes()); }

  const std::filesystem::path folder_ = qor::process::ExecutableFolder();
  const std::filesystem::path database_ = folder_ / "QOR.mdb";
  std::string original_;
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::process::ScopedRecordingLauncher starts_;  // the viewers of reports, tables and graphs
};

}  // namespace qor::calc
