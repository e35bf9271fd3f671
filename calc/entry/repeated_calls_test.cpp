// Calls made one after another by one program on the demo database: the connection that is kept
// from one call to the next must neither hold the database locked between the calls nor miss a
// database put in place or changed in between, and a call whose results equal the stored ones must
// leave the file as it was.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "data/file_snapshot.h"
#include "data/kept_connection.h"
#include "data/library_state.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/spectra_folder.h"
#include "entry/testing/demo_database.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "test_scratch_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

// The texts of the boxes shown, one a line.
std::string Texts(const std::vector<qor::ui::Box>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.text + "\n";
  return texts;
}

// Rewrites the file in place, as an editor that keeps the file does.
void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Waits until a file written now can no longer be taken for one written later.
void LetFilesSettle() { std::this_thread::sleep_for(2 * FileSnapshot::kSettleTime); }

// A connection of another program: its view of how often others changed the file.
class Observer {
public:
  explicit Observer(const fs::path& file) { connection_.Open("Data Source=" + file.string() + ";"); }
  long DataVersion() {
    qor::ado::Recordset rows;
    rows.Open(connection_, "PRAGMA data_version;");
    return rows.GetFields().Item(0).ToLong();
  }
  qor::ado::Connection& Connection() { return connection_; }

private:
  qor::ado::Connection connection_;
};

class RepeatedCalls : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(folder_, fs::path(QOR_BIN_DIR) / "");  // never the folder of the demo database
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    BuildDemoDatabase(database_);
  }
  void TearDown() override { fs::remove(database_); }

  double Value(const std::string& sql) const { return FirstValue(database_, sql); }

  const fs::path folder_ = qor::process::ExecutableFolder();
  const fs::path database_ = folder_ / "QOR.mdb";
  qor::ui::ScopedRecordingPresenter boxes_;
};

struct Call {
  const char* name;
  std::function<void()> call;
  const char* result;  // a value the call writes back
};

const Call kCalls[] = {
    {"spectral pane", [] { EXPECT_EQ(CalcRCPane(4), 1.0); },
     "SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 4 AND angle = 0"},
    {"venetian blind by view factors", [] { EXPECT_EQ(CalcRCShading(1), 1.0); },
     "SELECT transmission_solar_outdoor_dir_diff FROM Shading_integrated_data_temp WHERE Shading_id = 1 AND angle = 0"},
    {"double glazing", [] { CalcAllTransp_sys(7, 1, 0, 0); },
     "SELECT u_value FROM Transparent_system WHERE Transparent_system_id = 7"},
};

}  // namespace

TEST_F(RepeatedCalls, ACallWhoseResultsEqualTheStoredOnesLeavesTheFileAsItWas) {
  for (const Call& c : kCalls) {
    SCOPED_TRACE(c.name);
    c.call();  // stores the results
    ASSERT_EQ(Texts(boxes_->Boxes()), "");
    ASSERT_NE(Value(c.result), 0.0);
    LetFilesSettle();
    Observer other(database_);
    const long version = other.DataVersion();
    const fs::file_time_type modified = fs::last_write_time(database_);
    c.call();
    EXPECT_EQ(Texts(boxes_->Boxes()), "");
    EXPECT_EQ(other.DataVersion(), version);
    EXPECT_EQ(fs::last_write_time(database_), modified);
    EXPECT_FALSE(fs::exists(folder_ / "QOR.mdb-journal"));
  }
}

// The file between two calls: left as it was, changed by another program through the engine,
// rewritten in place by a copy, or replaced by another file. The second call must see the pane as it
// is then; another program can take the write lock at once between the calls.
TEST_F(RepeatedCalls, EachCallSeesTheDatabaseAsItIsThenAndNoneHoldsItBetweenCalls) {
  const fs::path other = folder_ / "other.mdb";
  BuildDemoDatabase(other);
  ExecuteSql(other, "UPDATE Pane_spectral_data SET transmission_outdoor = transmission_outdoor / 2 WHERE PaneID = 4;");
  const char* kTransmission =
      "SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 4 AND angle = 0";
  struct Case {
    const char* name;
    std::function<void()> between;
    bool halved;  // the second call sees the pane of other.mdb
  };
  const Case cases[] = {
      {"left as it was", [] {}, false},
      {"changed by another program",
       [&] {
         ExecuteSql(database_, "UPDATE Pane_spectral_data SET transmission_outdoor = transmission_outdoor / 2 "
                               "WHERE PaneID = 4;");
       },
       true},
      {"rewritten in place", [&] { fs::copy_file(other, database_, fs::copy_options::overwrite_existing); }, true},
      {"replaced", [&] {
         fs::copy_file(other, folder_ / "new.mdb");
         fs::rename(folder_ / "new.mdb", database_);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildDemoDatabase(database_);
    EXPECT_EQ(CalcRCPane(4), 1.0);
    const double first = Value(kTransmission);
    ASSERT_GT(first, 0.0);
    {
      Observer writer(database_);
      writer.Connection().SetBusyTimeout(0);
      EXPECT_NO_THROW(writer.Connection().Execute("BEGIN EXCLUSIVE;"));
      writer.Connection().Execute("ROLLBACK;");
    }
    LetFilesSettle();
    c.between();
    ExecuteSql(database_, "UPDATE Pane_integrated_data SET transmission_solar_outdoor = 0 WHERE PaneID = 4;");
    EXPECT_EQ(CalcRCPane(4), 1.0);
    const double second = Value(kTransmission);
    if (c.halved) EXPECT_LT(second, 0.6 * first);
    else EXPECT_EQ(second, first);
    EXPECT_EQ(Texts(boxes_->Boxes()), "");
  }
}

// A database that keeps a write-ahead log has its log and index files beside it only while a
// connection is open: none is left when the call has ended, for a database later put in its place to
// take up.
TEST_F(RepeatedCalls, ACallLeavesNoLogBesideADatabaseInWriteAheadLogMode) {
  ExecuteSql(database_, "PRAGMA journal_mode = WAL;");
  EXPECT_EQ(CalcRCPane(4), 1.0);
  EXPECT_EQ(Texts(boxes_->Boxes()), "");
  EXPECT_FALSE(fs::exists(folder_ / "QOR.mdb-wal"));
  EXPECT_FALSE(fs::exists(folder_ / "QOR.mdb-shm"));
  EXPECT_GT(Value("SELECT Ra FROM Pane WHERE PaneID = 4"), 0.0);
}

// A spectra file rewritten in place between two calls, to the same size, is read again.
TEST_F(RepeatedCalls, ASpectraFileRewrittenBetweenCallsIsReadAgain) {
  const fs::path d65 = folder_ / "s_d65.dat";
  const std::string standard = qor::test::ReadFile(d65);
  ASSERT_EQ(standard.rfind("380 49.9755\n", 0), 0u);
  std::string negative = standard;
  negative.replace(4, 7, "-9.9755");
  EXPECT_EQ(CalcRCPane(4), 1.0);
  for (const std::string& text : {negative, standard}) {
    LetFilesSettle();
    WriteText(d65, text);
    boxes_->Clear();
    const bool good = text == standard;
    EXPECT_EQ(CalcRCPane(4), good ? 1.0 : 0.0);
    EXPECT_EQ(Texts(boxes_->Boxes()),
              good ? "" : "Cannot read the file s_d65.dat: reading stopped at line 1, where pair 1 has a negative value\n");
  }
}

// A program that forks after a call: the child inherits a copy of the parent's kept connection, which
// the engine must not use in another process; the child opens its own and the parent keeps its own.
TEST_F(RepeatedCalls, AForkedProgramNeverTakesTheConnectionItsParentKept) {
  EXPECT_EQ(CalcRCPane(4), 1.0);
  LetFilesSettle();
  EXPECT_EQ(CalcRCPane(4), 1.0);  // writes nothing: its connection is kept on a file that has settled
  ASSERT_EQ(Texts(boxes_->Boxes()), "");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) _exit(TakeKeptConnection(database_.string()) == nullptr ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(TakeKeptConnection(database_.string()), nullptr);
}

}  // namespace qor::calc
