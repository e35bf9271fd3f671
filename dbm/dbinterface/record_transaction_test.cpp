#include "dbinterface/record_transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ado/recordset.h"
#include "ado/savepoint.h"
#include "dbinterface/testing/open_database.h"

namespace qor::dbm {
namespace {

std::string Pragma(ado::Connection& connection, const std::string& name) {
  ado::Recordset rows;
  rows.Open(connection, "PRAGMA " + name + ";");
  return rows.GetFields().Item(0).ToText();
}

void AddGroup(ado::Connection& connection, const std::string& name) {
  connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {ado::Variant(name)});
}

TEST(RecordTransaction, KeepsOrUndoesTheRecordOnADatabaseSwitchedToWriteAheadLogging) {
  testing::OpenDatabase db;
  EXPECT_EQ(Pragma(db.Connection(), "journal_mode"), "delete");
  {
    RecordTransaction record(db.Connection());
    AddGroup(db.Connection(), "kept");
    record.Commit();
  }
  {
    RecordTransaction record(db.Connection());
    AddGroup(db.Connection(), "undone");
  }
  EXPECT_EQ(Pragma(db.Connection(), "journal_mode"), "wal");
  EXPECT_EQ(Pragma(db.Connection(), "synchronous"), "1");  // normal
  // Another connection, such as the calculation library's, sees what was committed.
  ado::Connection other;
  other.Open("Data Source=" + db.Path().string());
  ado::Recordset groups;
  groups.Open(other, "SELECT group_concat(GroupName) FROM Groups;");
  EXPECT_EQ(groups.GetFields().Item(0).ToText(), "kept");
}

// Another program's write in progress (the calculation library holds the write lock for its call):
// a record, which reads its names and keys before it writes, waits for it and then writes after it.
TEST(RecordTransaction, ARecordThatReadsBeforeItWritesWaitsForAnotherProgramsWriter) {
  testing::OpenDatabase db;
  {
    RecordTransaction first(db.Connection());  // the switch to write-ahead logging
    first.Commit();
  }
  ado::Connection other;
  other.Open("Data Source=" + db.Path().string());
  other.Execute("BEGIN IMMEDIATE;");
  AddGroup(other, "other");
  std::thread otherProgram([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Execute("COMMIT;");
  });
  try {
    RecordTransaction record(db.Connection());
    db.Value("SELECT count(*) FROM Groups;");
    AddGroup(db.Connection(), "mine");
    record.Commit();
  } catch (const ado::Error& error) {
    ADD_FAILURE() << error.Description();
  }
  otherProgram.join();
  ado::Recordset groups;
  groups.Open(db.Connection(), "SELECT group_concat(GroupName) FROM Groups;");
  EXPECT_EQ(groups.GetFields().Item(0).ToText(), "other,mine");
}

// A database that another program holds beyond the wait (a write in progress, an exclusive lock) is
// named as held by another program, and the record changes nothing.
TEST(RecordTransaction, ADatabaseHeldByAnotherProgramBeyondTheWaitIsNamedAsSuch) {
  for (const char* hold : {"BEGIN IMMEDIATE;", "BEGIN EXCLUSIVE;"}) {
    SCOPED_TRACE(hold);
    testing::OpenDatabase db;
    ado::Connection other;
    other.Open("Data Source=" + db.Path().string());
    other.Execute(hold);
    db.Connection().SetBusyTimeout(1000);
    try {
      RecordTransaction record(db.Connection());
      ADD_FAILURE() << "the record began";
    } catch (const ado::Error& error) {
      EXPECT_EQ(error.Description(), "The database " + db.Path().string() +
                                         " is held by another program and did not become free within 1 second: "
                                         "nothing is changed.");
    }
    EXPECT_FALSE(db.Connection().InTransaction());
    other.Execute("ROLLBACK;");
  }
}

TEST(RecordTransaction, InsideTheCallersTransactionItNestsAndChangesNoSetting) {
  testing::OpenDatabase db;
  {
    ado::Savepoint caller(db.Connection());
    RecordTransaction record(db.Connection());
    AddGroup(db.Connection(), "inner");
    record.Commit();
    EXPECT_EQ(Pragma(db.Connection(), "journal_mode"), "delete");
  }  // the caller takes everything back
  EXPECT_EQ(db.Value("SELECT count(*) FROM Groups;"), 0);
}

}  // namespace
}  // namespace qor::dbm
