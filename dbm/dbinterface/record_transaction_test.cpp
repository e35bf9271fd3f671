#include "dbinterface/record_transaction.h"

#include <gtest/gtest.h>

#include <string>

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
