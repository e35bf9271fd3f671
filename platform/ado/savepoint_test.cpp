/*
 * Checks the savepoint guard by counting the rows of Groups after each way a scope can end:
 * released, left by an exception, or rolled back by hand.
 */
#include "ado/savepoint.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ado/recordset.h"
#include "test_database.h"

namespace qor::ado {
namespace {

long GroupCount(Connection& connection) {
  Recordset rows;
  // count(*) yields a row even for an empty table, so no Eof check is needed.
  rows.Open(connection, "SELECT count(*) FROM Groups;");
  return rows.GetFields().Item(0).ToLong();
}

TEST(Savepoint, KeepsChangesOnReleaseAndUndoesThemOtherwise) {
  const dbbuild::TestDatabase db;
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  EXPECT_FALSE(connection.InTransaction());
  {
    Savepoint kept(connection);
    EXPECT_TRUE(connection.InTransaction());
    connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant("kept")});
    kept.Release();
  }
  // The outermost savepoint started the transaction, so releasing it commits.
  EXPECT_FALSE(connection.InTransaction());
  try {
    Savepoint undone(connection);
    connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant("undone")});
    {
      Savepoint inner(connection);
      connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant("inner")});
      // Releasing the inner savepoint only hands its row to the outer one, whose rollback then
      // removes both.
      inner.Release();
    }
    throw std::runtime_error("a later step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(GroupCount(connection), 1);
  {
    Savepoint explicitRollback(connection);
    connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant("again")});
    explicitRollback.Rollback();
  }
  EXPECT_EQ(GroupCount(connection), 1);
}

}  // namespace
}  // namespace qor::ado
