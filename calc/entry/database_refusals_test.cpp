// The calculation database refusing a call: held by another program (the call waits for it, then
// stores nothing), read-only, in a folder where no journal can be made, or not a file at all. Each is
// said in one message that names the file, and the call stores nothing and gives its failure value.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "ado/connection.h"
#include "data/database_wait.h"
#include "data/file_snapshot.h"
#include "data/kept_connection.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/spectra_folder.h"
#include "files/testing/child_process.h"
#include "entry/testing/pane_exports_test_support.h"
#include "process/launcher.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "test_scratch_folder.h"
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

// Runs the call in a child process that file permissions bind (when this one runs as root, for which
// no file is read-only) and gives the boxes it showed and its result.
std::string AsOrdinaryUser(const std::function<double()>& call) {
  return qor::files::testing::InChildProcess(
      [&]() -> std::optional<std::string> {
        qor::ui::ScopedRecordingPresenter boxes;
        const double result = call();
        return Shown(boxes->Boxes()) + "-> " + std::to_string(result);
      },
      true);
}

// A database that cannot be changed says so in one message, whichever export finds out; the outputs
// that need no change of the database are still written, and a call that has nothing to change
// works.
TEST_F(DatabaseRefusals, ADatabaseThatCannotBeChangedIsNamedOnceAndNothingIsStored) {
  const std::string readOnly = "Error: The database " + database_.string() + " is read-only: nothing is stored.\n";
  const std::string folderReadOnly = "Error: The database " + database_.string() + " cannot be changed: its folder " +
                                     database_.parent_path().string() +
                                     " is read-only, so its journal cannot be created there. Nothing is stored.\n";
  const fs::perms kWritable = fs::perms::all;
  const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms kFolderReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  struct Case {
    const char* name;
    fs::perms folder;
    fs::perms file;
    bool computedBefore;  // the results are stored already
    std::function<double()> call;
    std::string answer;
  };
  const auto pane = [] { return CalcRCPane(4); };
  const auto system = [] {
    CalcAllTransp_sys(7, 0, 0, 0);
    return 0.0;
  };
  const Case cases[] = {
      {"read-only file", kWritable, kReadOnly, false, pane, readOnly + "-> 0.000000"},
      {"read-only file, report", kWritable, kReadOnly, false,
       [] {
         CreateReportPane(4, 1);
         return qor::test::ReadFile("report.tmp").empty() ? 0.0 : 1.0;
       },
       readOnly + "-> 1.000000"},
      {"read-only file, transparent system", kWritable, kReadOnly, false, system, readOnly + "-> 0.000000"},
      {"read-only folder", kFolderReadOnly, kWritable, false, pane, folderReadOnly + "-> 0.000000"},
      {"read-only folder, transparent system", kFolderReadOnly, kWritable, false, system, folderReadOnly + "-> 0.000000"},
      {"read-only folder, nothing to change", kFolderReadOnly, kWritable, true, pane, "-> 1.000000"},
  };
  qor::process::ScopedRecordingLauncher starts;  // the report's viewer
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceDatabase();
    fs::remove(folder_ / "report.tmp");
    if (c.computedBefore) {
      ASSERT_EQ(CalcRCPane(4), 1.0);
    }
    const double ra = Value(kRa);
    const double u = Value("SELECT u_value FROM Transparent_system WHERE Transparent_system_id = 7");
    CloseKeptConnection();
    fs::permissions(database_, c.file);
    fs::permissions(folder_, c.folder);
    const std::string answer = AsOrdinaryUser(c.call);
    fs::permissions(folder_, kWritable);
    fs::permissions(database_, kWritable);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Value(kRa), ra);
    EXPECT_EQ(Value("SELECT u_value FROM Transparent_system WHERE Transparent_system_id = 7"), u);
    EXPECT_FALSE(fs::exists(folder_ / "QOR.mdb-journal"));
  }
}

// A QOR.mdb that is not a file is named as no database, and never opened: a named pipe would keep
// the call waiting for ever. A .mde database beside it is used.
TEST_F(DatabaseRefusals, AQorMdbThatIsNotAFileIsNamedAndNeverOpened) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;  // nullptr: the .mde beside it is used
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }, "a named pipe"},
      {"folder", [](const fs::path& at) { fs::create_directory(at); }, "a folder"},
      {"device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }, "a device"},
      {"named pipe beside a .mde", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceDatabase();
    fs::remove(folder_ / "QOR.mde");
    if (!c.kind) fs::rename(database_, folder_ / "QOR.mde");
    fs::remove_all(database_);
    c.make(database_);
    boxes_->Clear();
    EXPECT_EQ(CalcRCPane(4), c.kind ? 0.0 : 1.0);
    EXPECT_EQ(Shown(boxes_->Boxes()),
              c.kind ? "Error: " + database_.string() + " is not a database: it is " + c.kind + ".\n" : "");
  }
}

// A QOR.mdb that is a file but holds no database (empty, a text, the start of a database cut short),
// also one that a kept connection was on when it changed so: one message names the file and says
// what it holds, the call gives its failure value, and the file stays as it is.
TEST_F(DatabaseRefusals, AFileThatHoldsNoDatabaseIsNamedOnce) {
  const std::string empty = "Error: " + database_.string() + " is not a database: the file is empty.\n";
  const std::string notADatabase = "Error: " + database_.string() +
                                   " is not a database: its contents are not in the format of a database, or are "
                                   "damaged.\n";
  struct Case {
    const char* name;
    bool keptConnection;  // an earlier call kept its connection on the database the file was
    std::function<std::string(const std::string& database)> contents;
    const std::string& shown;
  };
  const Case cases[] = {
      {"an empty file", false, [](const std::string&) { return std::string(); }, empty},
      {"a text", false, [](const std::string&) { return std::string("Float 4 mm; 0.88; 0.08\n"); }, notADatabase},
      {"the start of a database", false, [](const std::string& database) { return database.substr(0, 10000); },
       notADatabase},
      {"emptied under a kept connection", true, [](const std::string&) { return std::string(); }, empty},
      {"a text under a kept connection", true, [](const std::string&) { return std::string("not a database\n"); },
       notADatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceDatabase();
    CloseKeptConnection();
    if (c.keptConnection) {
      ASSERT_EQ(CalcRCPane(3), 1.0);
    }
    const std::string contents = c.contents(qor::test::ReadFile(database_));
    {
      std::ofstream file(database_, std::ios::binary | std::ios::trunc);
      file << contents;
    }
    for (const auto& call : std::vector<std::function<double()>>{[] { return CalcRCPane(4); },
                                                                  [] {
                                                                    CalcAllTransp_sys(7, 0, 0, 0);
                                                                    return 0.0;
                                                                  }}) {
      boxes_->Clear();
      EXPECT_EQ(call(), 0.0);
      EXPECT_EQ(Shown(boxes_->Boxes()), c.shown);
    }
    EXPECT_EQ(qor::test::ReadFile(database_), contents);
    EXPECT_FALSE(fs::exists(folder_ / "QOR.mdb-journal"));
  }
}

}  // namespace
}  // namespace qor::calc
