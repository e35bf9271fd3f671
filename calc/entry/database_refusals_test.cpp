// The calculation database refusing a call: held by another program (the call waits for it, then
// stores nothing). It is said in one message that names the file, and the call stores nothing and
// gives its failure value.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ado/connection.h"
#include "data/database_wait.h"
#include "data/file_snapshot.h"
#include "data/kept_connection.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/spectra_folder.h"
#include "entry/testing/pane_exports_test_support.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Shown(const std::vector<qor::ui::Box>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.caption + ": " + box.text + "\n";
  return texts;
}

constexpr const char* kRa = "SELECT Ra FROM Pane WHERE PaneID = 4";

class DatabaseRefusals : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(folder_, fs::path(QOR_BIN_DIR) / "");  // never the folder of the demo database
    fs::current_path(fs::temp_directory_path());      // Connect makes the program's folder current
    PlaceDatabase();
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::remove_all(database_);
    fs::remove(folder_ / "QOR.mde");
  }

  // The demo panes, environments, gases and transparent systems, with the Ra of pane 4 set to -1 so
  // that a call that stores it shows.
  void PlaceDatabase() const {
    fs::remove_all(database_);
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    std::vector<qor::dbbuild::SqlSource> sources{qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
                                                 {"settings", pane_exports_test::kSettings}};
    for (const char* file : {"environments.sql", "gases.sql", "panes.sql", "transparent_systems.sql"})
      sources.push_back(qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / file));
    sources.push_back({"mark", "UPDATE Pane SET Ra = -1 WHERE PaneID = 4;"});
    qor::dbbuild::BuildDatabase(database_, sources);
  }
  double Value(const std::string& sql) const { return FirstValue(database_, sql); }

  const fs::path folder_ = qor::process::ExecutableFolder();
  const fs::path database_ = folder_ / "QOR.mdb";
  qor::ui::ScopedRecordingPresenter boxes_;
};

// Another program's hold on the database file.
enum class Hold { Write, Exclusive, Read };

class Holder {
public:
  Holder(const fs::path& database, Hold hold) {
    connection_.Open("Data Source=" + database.string() + ";");
    switch (hold) {
      case Hold::Write: connection_.Execute("BEGIN IMMEDIATE;"); break;
      case Hold::Exclusive: connection_.Execute("BEGIN EXCLUSIVE;"); break;
      case Hold::Read:
        connection_.Execute("BEGIN;");
        connection_.Execute("SELECT count(*) FROM Pane;");  // the read keeps the file shared until the end
        break;
    }
  }
  ~Holder() {
    if (lettingGo_.joinable()) lettingGo_.join();
    if (connection_.InTransaction()) connection_.Execute("ROLLBACK;");
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  void LetGoAfter(std::chrono::milliseconds delay) {
    lettingGo_ = std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      connection_.Execute("ROLLBACK;");
    });
  }

private:
  qor::ado::Connection connection_;
  std::thread lettingGo_;
};

// Whatever another program holds the database with, a call waits for it as long as for any other:
// given up, it says so once and stores nothing; let go during the wait, the call is computed.
TEST_F(DatabaseRefusals, ADatabaseHeldByAnotherProgramIsWaitedForAsLongWhateverItHolds) {
  struct Case {
    const char* name;
    Hold hold;
    bool writeAheadLog;
    bool keptConnection;  // the call finds the connection of an earlier call, which opens nothing
    bool letsGo;          // the holder lets go during the wait
    bool held;            // the call gives up
  };
  const Case cases[] = {
      {"a write", Hold::Write, false, false, false, true},
      {"an exclusive lock", Hold::Exclusive, false, false, false, true},
      {"an open read", Hold::Read, false, false, false, true},
      {"a write, kept connection", Hold::Write, false, true, false, true},
      {"an exclusive lock, kept connection", Hold::Exclusive, false, true, false, true},
      {"an open read, kept connection", Hold::Read, false, true, false, true},
      {"a write let go", Hold::Write, false, false, true, false},
      {"an exclusive lock let go", Hold::Exclusive, false, false, true, false},
      {"an open read let go", Hold::Read, false, true, true, false},
      {"an exclusive lock, write-ahead log", Hold::Exclusive, true, false, false, true},
      // A reader does not hold up a writer of a database with a write-ahead log.
      {"an open read, write-ahead log", Hold::Read, true, false, false, false},
  };
  const std::string heldText = "Error: The database " + database_.string() +
                               " is held by another program and did not become free within 0.3 seconds: "
                               "nothing is stored.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceDatabase();
    if (c.writeAheadLog) ExecuteSql(database_, "PRAGMA journal_mode = WAL;");
    CloseKeptConnection();
    if (c.keptConnection) {
      ASSERT_EQ(CalcRCPane(3), 1.0);  // keeps its connection on the file as it leaves it
      std::this_thread::sleep_for(2 * FileSnapshot::kSettleTime);
    }
    boxes_->Clear();
    {
      // The holder lets go well within the whole wait; one that holds on makes the call give up.
      const ScopedDatabaseWait wait(c.letsGo ? kDatabaseWait : 300ms);
      Holder holder(database_, c.hold);
      if (c.letsGo) holder.LetGoAfter(200ms);
      EXPECT_EQ(CalcRCPane(4), c.held ? 0.0 : 1.0);
    }
    EXPECT_EQ(Shown(boxes_->Boxes()), c.held ? heldText : "");
    EXPECT_EQ(Value(kRa) > 0.0, !c.held);
  }
}

}  // namespace
}  // namespace qor::calc
