#include "dbinterface/database_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "ado/testing/failing_disk.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/record_transaction.h"
#include "held_locks.h"
#include "test_database.h"
#include "test_scratch_folder.h"

namespace qor::dbm {
namespace {

namespace fs = std::filesystem;
using dbbuild::TestDatabase;

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The files of the database and its log as they lie on the disk at this moment, copied into the
// folder: what a program that ends abnormally at this moment leaves behind.
void CopyAsItLies(const fs::path& database, const fs::path& folder) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path file = database.string() + suffix;
    if (fs::exists(file)) fs::copy_file(file, folder / file.filename(), fs::copy_options::overwrite_existing);
  }
}

// The value of the statement, read on a connection of its own that is closed again.
std::string Read(const fs::path& database, const std::string& sql) {
  ado::Connection connection;
  connection.OpenFile(database.string(), "");
  ado::Recordset rows;
  rows.Open(connection, sql);
  return rows.GetFields().Item(0).ToText();
}
std::string Groups(const fs::path& database) {
  return Read(database, "SELECT coalesce(group_concat(GroupName, ','), '') FROM Groups;");
}

std::shared_ptr<ado::Connection> Opened(const fs::path& database) {
  std::shared_ptr<ado::Connection> connection;
  QOR_DatabaseInterface().OpenDatabase(database, "", connection);
  return connection;
}

void AddGroups(ado::Connection& connection, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    RecordTransaction record(connection);
    connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {ado::Variant(name)});
    record.Commit();
  }
}

// Whether the database's own file is in write-ahead logging, read from its header.
bool FileInWriteAheadLog(const fs::path& database) { return test::ReadFile(database).at(18) == 2; }

TEST(DatabaseJournal, ADatabaseWrittenAndClosedByTheManagerIsOneFileInTheRollbackJournal) {
  for (const bool closedByCall : {false, true}) {
    const TestDatabase db;
    auto connection = Opened(db.Path());
    AddGroups(*connection, {"User", "Office"});
    // While it is open the records are in the log beside the file.
    ASSERT_EQ(FilesIn(db.Folder()), (std::vector<std::string>{"QOR.mdb", "QOR.mdb-shm", "QOR.mdb-wal"}));
    ASSERT_TRUE(FileInWriteAheadLog(db.Path()));
    if (closedByCall) {
      QOR_DatabaseInterface().CloseDatabase(connection);
    } else {
      connection.reset();  // the last holder lets go of it
    }
    EXPECT_EQ(FilesIn(db.Folder()), std::vector<std::string>{"QOR.mdb"}) << closedByCall;
    EXPECT_FALSE(FileInWriteAheadLog(db.Path())) << closedByCall;
    EXPECT_EQ(Read(db.Path(), "PRAGMA journal_mode;"), "delete") << closedByCall;
    EXPECT_EQ(Groups(db.Path()), "User,Office") << closedByCall;
    EXPECT_EQ(Read(db.Path(), "PRAGMA integrity_check;"), "ok") << closedByCall;
  }
}

// The disk runs full while the close writes the log into the file, also where another connection has
// the database open: the log stays beside the file, the two together hold every record, and the close
// says so. With room again, the next close makes the database one file.
TEST(DatabaseJournal, ACloseOnAFullDiskKeepsTheLogBesideTheFileAndNamesIt) {
  ado::testing::InstallFailingDisk();
  for (const bool openTwice : {false, true}) {
    SCOPED_TRACE(openTwice ? "open twice" : "open once");
    const TestDatabase db;
    const test::ScratchFolder together("journal-full-together");
    auto connection = Opened(db.Path());
    auto second = openTwice ? Opened(db.Path()) : nullptr;
    AddGroups(*connection, {"User", "Office"});
    ado::testing::FailDisk(ado::testing::DiskFault::Full, 1);  // the first page written into the file
    const std::optional<KeptLog> kept = ReturnToRollbackJournal(*connection);
    const int writes = ado::testing::OperationsCounted();
    ado::testing::FailDisk(ado::testing::DiskFault::Full, 0);
    ASSERT_GE(writes, 1) << "the close wrote nothing";
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->diskFull);
    EXPECT_EQ(kept->database, db.Path().string());
    EXPECT_EQ(KeptLogText(*kept), "The disk of the database " + db.Path().string() +
                                      " is full: its last changes are kept in the log " + db.Path().string() +
                                      "-wal beside it. The two files belong together until the database is opened "
                                      "and closed again with room on the disk.");
    EXPECT_EQ(FilesIn(db.Folder()), (std::vector<std::string>{"QOR.mdb", "QOR.mdb-shm", "QOR.mdb-wal"}));
    CopyAsItLies(db.Path(), together.Path());
    EXPECT_EQ(Groups(together / "QOR.mdb"), "User,Office");
    EXPECT_EQ(Read(together / "QOR.mdb", "PRAGMA integrity_check;"), "ok");

    // With room on the disk the file is complete alone, beside the other connection too.
    EXPECT_FALSE(ReturnToRollbackJournal(*connection));
    const test::ScratchFolder alone("journal-full-alone");
    fs::copy_file(db.Path(), alone / "QOR.mdb");
    EXPECT_EQ(Groups(alone / "QOR.mdb"), "User,Office");
    connection.reset();
    second.reset();
    EXPECT_EQ(FilesIn(db.Folder()), std::vector<std::string>{"QOR.mdb"});
    EXPECT_EQ(Groups(db.Path()), "User,Office");
    EXPECT_EQ(Read(db.Path(), "PRAGMA integrity_check;"), "ok");
  }
}

TEST(DatabaseJournal, ADatabaseLeftInWriteAheadLogByAnAbnormalEndIsOneFileWithItsRecordsOnceOpenedAndClosed) {
  const TestDatabase db;
  const test::ScratchFolder crashed("journal-crashed");
  const test::ScratchFolder fileAlone("journal-file-alone");
  {
    const auto connection = Opened(db.Path());
    AddGroups(*connection, {"User", "Office"});
    CopyAsItLies(db.Path(), crashed.Path());
    fs::copy_file(db.Path(), fileAlone / "QOR.mdb");
  }
  const fs::path database = crashed / "QOR.mdb";
  ASSERT_EQ(FilesIn(crashed.Path()), (std::vector<std::string>{"QOR.mdb", "QOR.mdb-shm", "QOR.mdb-wal"}));
  ASSERT_EQ(Groups(fileAlone / "QOR.mdb"), "");  // the committed records are in the log alone

  Opened(database).reset();
  EXPECT_EQ(FilesIn(crashed.Path()), std::vector<std::string>{"QOR.mdb"});
  EXPECT_FALSE(FileInWriteAheadLog(database));
  EXPECT_EQ(Groups(database), "User,Office");
  EXPECT_EQ(Read(database, "PRAGMA integrity_check;"), "ok");
}

TEST(DatabaseJournal, WhileAnotherConnectionHasTheDatabaseOpenTheCloseLeavesItToTheLastOne) {
  const TestDatabase db;
  auto other = std::make_unique<ado::Connection>();
  other->OpenFile(db.Path().string(), "");
  auto connection = Opened(db.Path());
  AddGroups(*connection, {"User"});
  const auto groupsOfOther = [&other] {
    ado::Recordset rows;
    rows.Open(*other, "SELECT group_concat(GroupName) FROM Groups;");
    return rows.GetFields().Item(0).ToText();
  };
  ASSERT_EQ(groupsOfOther(), "User");  // the other connection reads through the log too
  connection.reset();
  EXPECT_EQ(groupsOfOther(), "User");
  other.reset();
  // The last connection wrote the log into the file; the file is still in write-ahead logging, and
  // the manager's next close returns it to the rollback journal.
  EXPECT_EQ(FilesIn(db.Folder()), std::vector<std::string>{"QOR.mdb"});
  EXPECT_TRUE(FileInWriteAheadLog(db.Path()));
  Opened(db.Path()).reset();
  EXPECT_EQ(FilesIn(db.Folder()), std::vector<std::string>{"QOR.mdb"});
  EXPECT_FALSE(FileInWriteAheadLog(db.Path()));
  EXPECT_EQ(Groups(db.Path()), "User");
}

TEST(DatabaseJournal, OpeningADatabaseThatTheProgramHasOpenAgainLeavesTheLocksOfTheFirstConnection) {
  const TestDatabase db;
  const auto first = Opened(db.Path());
  AddGroups(*first, {"User"});
  const fs::path sharedMemory = db.Path().string() + "-shm";
  ASSERT_TRUE(test::HoldsRecordLock(db.Path()));
  ASSERT_TRUE(test::HoldsRecordLock(sharedMemory));
  const auto second = Opened(db.Path());
  EXPECT_TRUE(test::HoldsRecordLock(db.Path()));
  EXPECT_TRUE(test::HoldsRecordLock(sharedMemory));
  AddGroups(*second, {"Office"});
  ado::Recordset rows;
  rows.Open(*first, "SELECT group_concat(GroupName) FROM Groups;");
  EXPECT_EQ(rows.GetFields().Item(0).ToText(), "User,Office");
}

TEST(DatabaseJournal, AFileInTheRollbackJournalBesideALogLeftByAnotherIsRefusedAndNothingChanges) {
  // The log left by an abnormal end, then a fresh copy of another database of that name put in place.
  const TestDatabase db;
  const test::ScratchFolder folder("journal-foreign-log");
  {
    const auto connection = Opened(db.Path());
    AddGroups(*connection, {"from the log"});
    CopyAsItLies(db.Path(), folder.Path());
  }
  const TestDatabase fresh("INSERT INTO Groups (GroupName) VALUES ('fresh');");
  fs::copy_file(fresh.Path(), folder / "QOR.mdb", fs::copy_options::overwrite_existing);
  const std::string file = folder.Read("QOR.mdb");
  const std::string log = folder.Read("QOR.mdb-wal");

  std::shared_ptr<ado::Connection> connection;
  try {
    QOR_DatabaseInterface().OpenDatabase(folder / "QOR.mdb", "", connection);
    ADD_FAILURE() << "opened beside a foreign log";
  } catch (const ado::Error& error) {
    EXPECT_EQ(error.Description(), "The database " + (folder / "QOR.mdb").string() + " is not opened: the log " +
                                       (folder / "QOR.mdb-wal").string() +
                                       " beside it holds changes of another database of that name, left when a "
                                       "program ended abnormally, which would be written into this one. Move the "
                                       "log away to open the database.");
  }
  ASSERT_TRUE(connection);
  EXPECT_FALSE(connection->IsOpen());
  EXPECT_EQ(folder.Read("QOR.mdb"), file);
  EXPECT_EQ(folder.Read("QOR.mdb-wal"), log);

  // Once the log is moved away (an empty one holds no changes and is no obstacle), the file opens
  // and is read as it is.
  folder.Write("QOR.mdb-wal", "");
  Opened(folder / "QOR.mdb").reset();
  EXPECT_EQ(folder.Read("QOR.mdb"), file);
  EXPECT_EQ(Groups(folder / "QOR.mdb"), "fresh");
}

}  // namespace
}  // namespace qor::dbm
