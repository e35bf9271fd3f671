// Memory that runs out in a call, here in the engine (its memory held to a limit): the call says so in
// one box and shows nothing after it, stores nothing (the database file stays as it was, byte for
// byte) and gives its failure value; the next call shows its boxes again. (An allocation of the
// library's own that fails is shown once by the export's guard: exports_test.)

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ado/testing/engine_memory_limit.h"
#include "data/kept_connection.h"
#include "data/show_message.h"
#include "data/testing/spectra_folder.h"
#include "entry/testing/demo_database.h"
#include "process/process_environment.h"
#include "ui/message_box.h"

namespace qor::calc {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Shown(const std::vector<qor::ui::Box>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.caption + ": " + box.text + "\n";
  return texts;
}

const std::string kOutOfMemory = std::string("Error: ") + kOutOfMemoryText + "\n";

class OutOfMemory : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(folder_, fs::path(QOR_BIN_DIR) / "");  // never the folder of the demo database
    CloseKeptConnection();
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    BuildDemoDatabase(database_);
    original_ = Bytes(database_);
  }
  void TearDown() override {
    CloseKeptConnection();
    fs::remove(database_);
  }
  // The file as it was; the next call opens it afresh, under whatever limit holds then.
  void Restore() const {
    CloseKeptConnection();
    std::ofstream(database_, std::ios::binary | std::ios::trunc) << original_;
  }

  const fs::path folder_ = qor::process::ExecutableFolder();
  const fs::path database_ = folder_ / "QOR.mdb";
  std::string original_;
  qor::ui::ScopedRecordingPresenter boxes_;
};

// The engine is given ever more room, from none to what the whole call needs: wherever its memory
// runs out (opening the database, reading its schema, the records, the write-backs, the commit),
// the call says so once and stores nothing.
TEST_F(OutOfMemory, WhereverTheEngineRunsOutTheCallSaysSoOnceAndStoresNothing) {
  int shortOfMemory = 0;
  bool completed = false;
  for (long long room = 1; !completed && room <= (8 << 20); room += 4 << 10) {
    SCOPED_TRACE(std::to_string(room) + " bytes of room");
    Restore();
    boxes_->Clear();
    double result = 0;
    {
      const qor::ado::testing::ScopedEngineMemoryLimit limit(room);
      result = CalcRCPane(4);
    }
    completed = boxes_->Boxes().empty();
    if (completed) {
      EXPECT_EQ(result, 1.0);
      EXPECT_NE(Bytes(database_), original_);
      break;
    }
    ++shortOfMemory;
    EXPECT_EQ(Shown(boxes_->Boxes()), kOutOfMemory);
    EXPECT_EQ(result, 0.0);
    EXPECT_TRUE(Bytes(database_) == original_) << "the file was changed";
    EXPECT_FALSE(fs::exists(folder_ / "QOR.mdb-journal"));
  }
  EXPECT_TRUE(completed);
  EXPECT_GT(shortOfMemory, 10);
}

// What a call ran out of is its own: the next call shows its boxes again.
TEST_F(OutOfMemory, TheCallAfterOneThatRanOutShowsItsBoxesAgain) {
  {
    const qor::ado::testing::ScopedEngineMemoryLimit limit(1);
    EXPECT_EQ(CalcRCPane(4), 0.0);
  }
  EXPECT_EQ(Shown(boxes_->Boxes()), kOutOfMemory);
  boxes_->Clear();
  EXPECT_EQ(CalcRCPane(999), 0.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Unknown id\n");
}

}  // namespace
}  // namespace qor::calc
