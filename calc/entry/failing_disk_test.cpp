// A disk that fails in the middle of a call, in each of the ways a disk fails: it runs full, it gives
// an input/output error at a write or a sync, it runs full at a sync, it has no file (inode) left for
// the journal or cannot create it for another reason, it cannot open the database for writing. Whichever operation of the call fails, the call stores
// nothing (the file stays as it was, byte for byte, with no journal beside it), gives its failure
// value and says so in one box that names the database; or, where the failure comes after the
// engine kept the call's writes, the call is complete as without it. The engine ends the call's
// transaction itself after some of these failures; what the call writes after it must not be kept
// on its own. The next call, on a disk that works again, stores its results.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ado/testing/failing_disk.h"
#include "entry/testing/demo_database_calls.h"
#include "entry/testing/writing_exports.h"

namespace qor::calc {
namespace {

using qor::ado::testing::DiskFault;

// A way the disk fails, and what the call says of it for the database at the path given.
struct Fault {
  const char* name;
  DiskFault fault;
  std::string (*text)(const std::string& database);
  bool atOpen = false;  // strikes as the call opens the database, before its own boxes
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

std::string FullDiskText(const std::string& database) {
  return "The disk of the database " + database + " is full: nothing is stored.";
}
std::string DiskErrorText(const std::string& database) {
  return "The disk of the database " + database + " reported an input/output error: nothing is stored.";
}
std::string NoJournalText(const std::string& database) {
  return "The database " + database + " cannot be changed: its journal cannot be created in its folder " +
         std::filesystem::path(database).parent_path().string() + ". Nothing is stored.";
}

const Fault kFaults[] = {
    {"Full", DiskFault::Full, FullDiskText},
    {"WriteError", DiskFault::WriteError, DiskErrorText},
    {"SyncError", DiskFault::SyncError, DiskErrorText},
    {"SyncFull", DiskFault::SyncFull, FullDiskText},
    {"JournalNoRoom", DiskFault::JournalNoRoom, FullDiskText},
    {"JournalError", DiskFault::JournalError, NoJournalText},
    {"OpenError", DiskFault::OpenError, DiskErrorText, true},
};

class FailingDisk : public DemoDatabaseCalls<::testing::TestWithParam<std::tuple<Export, Fault>>> {
protected:
  static void SetUpTestSuite() { qor::ado::testing::InstallFailingDisk(); }
  void SetUp() override { PlaceDatabase({{"shading 6", kShadingSix}}); }  // opened again on the failing disk
  void TearDown() override {
    qor::ado::testing::FailDisk(DiskFault::Full, 0);
    DemoDatabaseCalls::TearDown();
  }
};

TEST_P(FailingDisk, WhicheverOperationOfTheCallFailsNothingOfItIsStored) {
  const auto& [e, f] = GetParam();
  qor::ado::testing::FailDisk(f.fault, 0);
  const double whole = e.call();
  const int operations = qor::ado::testing::OperationsCounted();
  ASSERT_GT(operations, 0) << "the call did nothing of the kind";
  ASSERT_FALSE(AsItWas());
  const std::string complete = qor::test::ReadFile(database_);
  const std::string ownBoxes = Shown();  // the call's own notes, before it writes
  const std::string failed = (f.atOpen ? "" : ownBoxes) + "Error: " + f.text(database_.string()) + "\n";
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n) + " of " + std::to_string(operations));
    Restore();
    boxes_->Clear();
    qor::ado::testing::FailDisk(f.fault, n);
    const double result = e.call();
    qor::ado::testing::FailDisk(f.fault, 0);
    if (AsItWas()) {
      if (whole != 0.0) {
        EXPECT_EQ(result, 0.0);
      }
      EXPECT_EQ(Shown(), failed);
    } else {
      EXPECT_TRUE(qor::test::ReadFile(database_) == complete) << "the file is neither as it was nor complete";
      EXPECT_EQ(result, whole);
      EXPECT_EQ(Shown(), ownBoxes);
    }
    // The disk works again: the next call, on the file as the failed one left it, stores its results.
    boxes_->Clear();
    EXPECT_EQ(e.call(), whole);
    EXPECT_EQ(Shown(), ownBoxes);
    EXPECT_TRUE(qor::test::ReadFile(database_) == complete) << "the next call did not store its results";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryExportThatWrites, FailingDisk,
                         ::testing::Combine(::testing::ValuesIn(kWritingExports), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<Export, Fault>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace qor::calc
