// The calculation database refusing a call: held by another program (the call waits for it, then
// stores nothing), read-only, in a folder where no journal can be made, or not a file at all. Each is
// said in one message that names the file, and the call stores nothing and gives its failure value.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "ado/connection.h"
#include "ado/statement.h"
#include "data/database_wait.h"
#include "data/file_snapshot.h"
#include "data/kept_connection.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/shown_boxes.h"
#include "data/testing/spectra_folder.h"
#include "files/testing/child_process.h"
#include "entry/testing/pane_exports_test_support.h"
#include "process/launcher.h"
#include "process/process_environment.h"
#include "held_locks.h"
#include "test_database.h"
#include "test_scratch_folder.h"
#include "ui/message_box.h"

namespace qor::calc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
  // With keep, the connection of an earlier call stays on the database as that call left it; else
  // the next call opens the file afresh.
  void KeepConnectionOfAnEarlierCall(bool keep) const {
    CloseKeptConnection();
    if (!keep) return;
    ASSERT_EQ(CalcRCPane(3), 1.0);
    std::this_thread::sleep_for(2 * FileSnapshot::kSettleTime);
  }

  const fs::path folder_ = qor::process::ExecutableFolder();
  const fs::path database_ = folder_ / "QOR.mdb";
  qor::ui::ScopedRecordingPresenter boxes_;
};

// Another program's hold on the database file.
enum class Hold { Write, Exclusive, Read };

// Takes the hold on the connection.
void TakeHold(qor::ado::Connection& connection, Hold hold) {
  switch (hold) {
    case Hold::Write: connection.Execute("BEGIN IMMEDIATE;"); break;
    case Hold::Exclusive: connection.Execute("BEGIN EXCLUSIVE;"); break;
    case Hold::Read:
      connection.Execute("BEGIN;");
      connection.Execute("SELECT count(*) FROM Pane;");  // the read keeps the file shared until the end
      break;
  }
}

// The hold of another program: a child process that takes it and keeps it until it is told to let
// go (after a delay) or the holder ends.
class Holder {
public:
  Holder(const fs::path& database, Hold hold) {
    int held[2], letGo[2];
    if (pipe(held) != 0 || pipe(letGo) != 0) {
      ADD_FAILURE() << "no pipe";
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(held[0]);
      close(letGo[1]);
      qor::ado::Connection connection;
      try {
        connection.Open("Data Source=" + database.string() + ";");
        TakeHold(connection, hold);
      } catch (const qor::ado::Error&) {
        _exit(1);
      }
      const char taken = 'h';
      if (write(held[1], &taken, 1) != 1) _exit(1);
      long long delayMs = 0;
      if (read(letGo[0], &delayMs, sizeof delayMs) == static_cast<ssize_t>(sizeof delayMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      connection.Execute("ROLLBACK;");
      connection.Close();
      _exit(0);
    }
    close(held[1]);
    close(letGo[0]);
    letGo_ = letGo[1];
    char taken = 0;
    if (child_ < 0 || read(held[0], &taken, 1) != 1) ADD_FAILURE() << "the holder took no hold";
    close(held[0]);
  }
  ~Holder() {
    if (letGo_ >= 0) close(letGo_);  // the holder lets go at once, unless told to wait
    int status = 0;
    if (child_ > 0 && (waitpid(child_, &status, 0) != child_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
      ADD_FAILURE() << "the holder failed: " << status;
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  void LetGoAfter(std::chrono::milliseconds delay) {
    const long long delayMs = delay.count();
    EXPECT_EQ(write(letGo_, &delayMs, sizeof delayMs), static_cast<ssize_t>(sizeof delayMs));
  }

private:
  pid_t child_ = -1;
  int letGo_ = -1;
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
    KeepConnectionOfAnEarlierCall(c.keptConnection);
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

// A program that holds the database itself, through a connection of its own on the same engine, in
// a read that it has not finished or a transaction it has not ended: no wait can outlast the hold,
// so the call says at once that the program must end it, stores nothing and leaves no lock; once the
// program has ended it, the call is computed.
TEST_F(DatabaseRefusals, ADatabaseThatTheCallingProgramHoldsItselfIsRefusedAtOnce) {
  struct Case {
    const char* name;
    const char* begin;       // the program's transaction, if any
    const char* statement;   // then a statement: a read gives a row before each call, a write runs once
    bool read;
    int calls;
    bool keptConnection;     // the call finds the connection of an earlier call
  };
  constexpr const char* kPanes = "SELECT PaneID FROM Pane ORDER BY PaneID";
  constexpr const char* kWrite = "UPDATE Pane SET name = name WHERE PaneID = 3";
  const Case cases[] = {
      {"a read in the middle of its rows", nullptr, kPanes, true, 3, false},
      {"a read in the middle of its rows, kept connection", nullptr, kPanes, true, 1, true},
      {"a read transaction", "BEGIN;", "SELECT count(*) FROM Pane", true, 1, false},
      {"a write transaction", "BEGIN IMMEDIATE;", kWrite, false, 1, false},
      {"a write transaction, kept connection", "BEGIN IMMEDIATE;", kWrite, false, 1, true},
      {"an exclusive transaction", "BEGIN EXCLUSIVE;", kPanes, true, 1, false},
  };
  const std::optional<std::string> program = qor::process::ExecutablePath();
  ASSERT_TRUE(program);
  const std::string refusal = "Error: The database " + database_.string() + " is held by this program itself (" +
                              *program +
                              "), in a statement or transaction of its own that it has not ended: it must end it "
                              "(finish or reset the statement, commit or roll back the transaction) before it calls. "
                              "Nothing is stored.\n";
  // The whole wait: a call that waited for this program's own hold would take a minute.
  const ScopedDatabaseWait wait(kDatabaseWait);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceDatabase();
    KeepConnectionOfAnEarlierCall(c.keptConnection);
    {
      qor::ado::Connection own;
      own.Open("Data Source=" + database_.string() + ";");
      if (c.begin) own.Execute(c.begin);
      qor::ado::Statement statement(own, c.statement, {});
      // The program calls for each row it reads, as a loop over the panes would.
      for (int call = 0; call < c.calls; ++call) {
        ASSERT_EQ(statement.Step(), c.read);
        boxes_->Clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(CalcRCPane(4), 0.0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_EQ(Shown(boxes_->Boxes()), refusal);
      }
    }
    // The calls kept no lock of their own.
    EXPECT_FALSE(qor::test::HoldsRecordLock(database_));
    EXPECT_LT(Value(kRa), 0.0);
    boxes_->Clear();
    EXPECT_EQ(CalcRCPane(4), 1.0);
    EXPECT_EQ(Shown(boxes_->Boxes()), "");
    EXPECT_GT(Value(kRa), 0.0);
  }
}

// In a program with another thread, which might end the hold, the call waits as for another
// program, and then names this one.
TEST_F(DatabaseRefusals, AProgramWithOtherThreadsThatHoldsTheDatabaseIsWaitedForAndNamed) {
  std::promise<void> ended;
  std::thread other([waiting = ended.get_future()] { waiting.wait(); });
  const std::optional<std::string> program = qor::process::ExecutablePath();
  ASSERT_TRUE(program);
  qor::ado::Connection own;
  own.Open("Data Source=" + database_.string() + ";");
  own.Execute("BEGIN IMMEDIATE;");
  const ScopedDatabaseWait wait(300ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CalcRCPane(4), 0.0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: The database " + database_.string() + " is held by this program itself (" +
                                        *program + "), in a statement or transaction of its own that it has not "
                                        "ended: it must end it (finish or reset the statement, commit or roll back "
                                        "the transaction) before it calls. Nothing is stored.\n");
  own.Execute("ROLLBACK;");
  ended.set_value();
  other.join();
  EXPECT_LT(Value(kRa), 0.0);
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
    KeepConnectionOfAnEarlierCall(c.keptConnection);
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
