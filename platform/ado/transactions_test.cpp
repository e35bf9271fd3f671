// The two transaction guards: savepoints, and transactions that take the write lock as they begin.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ado/recordset.h"
#include "ado/savepoint.h"
#include "ado/testing/failing_disk.h"
#include "ado/write_transaction.h"
#include "test_database.h"

namespace qor::ado {
namespace {

long GroupCount(Connection& connection) {
  Recordset rows;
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
  EXPECT_FALSE(connection.InTransaction());
  try {
    Savepoint undone(connection);
    connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant("undone")});
    {
      Savepoint inner(connection);
      connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant("inner")});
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

class WriteTransactionTest : public ::testing::Test {
protected:
  void Open(Connection& connection) const { connection.Open("Data Source=" + db_.Path().string()); }
  void Insert(Connection& connection, const char* name) const {
    connection.Execute("INSERT INTO Groups (GroupName) VALUES (?);", {Variant(name)});
  }

  const dbbuild::TestDatabase db_;
};

TEST_F(WriteTransactionTest, KeepsChangesOnCommitAndUndoesThemOtherwise) {
  Connection connection;
  Open(connection);
  {
    WriteTransaction kept(connection, 100);
    EXPECT_TRUE(connection.InTransaction());
    Insert(connection, "kept");
    kept.Commit();
  }
  EXPECT_FALSE(connection.InTransaction());
  try {
    WriteTransaction undone(connection, 100);
    Insert(connection, "undone");
    throw std::runtime_error("a later step failed");
  } catch (const std::runtime_error&) {
  }
  {
    WriteTransaction rolledBack(connection, 100);
    Insert(connection, "again");
    rolledBack.Rollback();
  }
  EXPECT_FALSE(connection.InTransaction());
  EXPECT_EQ(GroupCount(connection), 1);
}

// The second writer waits for the first one's commit instead of failing, and then sees its row.
TEST_F(WriteTransactionTest, ASecondWriterWaitsForTheFirst) {
  Connection first, second;
  Open(first);
  Open(second);
  WriteTransaction holding(first, 100);
  Insert(first, "first");
  long seen = -1;
  std::thread waiting([&] {
    WriteTransaction next(second, 10000);
    seen = GroupCount(second);
    Insert(second, "second");
    next.Commit();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  holding.Commit();
  waiting.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(GroupCount(first), 2);
}

// A writer that does not get the lock within its wait is refused with the engine's "locked", and
// its connection keeps its own busy timeout.
TEST_F(WriteTransactionTest, AWriterThatWaitsInVainIsRefusedAsLocked) {
  Connection first, second(250);
  Open(first);
  Open(second);
  WriteTransaction holding(first, 100);
  try {
    WriteTransaction refused(second, 50);
    FAIL() << "the second writer began";
  } catch (const Error&) {
    ASSERT_FALSE(second.Errors().empty());
    EXPECT_EQ(second.Errors().front().number & 0xFF, 5) << second.Errors().front().description;  // SQLITE_BUSY
  }
  EXPECT_EQ(second.BusyTimeout(), 250);
  EXPECT_FALSE(second.InTransaction());
}

// A commit that cannot get the file from a reader within the busy wait throws, and the changes are
// taken back rather than left open for a later statement to commit; the error list is the commit's.
TEST_F(WriteTransactionTest, ACommitThatFailsTakesTheChangesBack) {
  Connection writer(50), reader;
  Open(writer);
  Open(reader);
  reader.Execute("BEGIN;");
  EXPECT_EQ(GroupCount(reader), 0);  // holds the file shared until its transaction ends
  {
    WriteTransaction transaction(writer, 100);
    Insert(writer, "blocked");
    EXPECT_THROW(transaction.Commit(), Error);
    EXPECT_FALSE(writer.InTransaction());
    ASSERT_EQ(writer.Errors().size(), 1u);
    EXPECT_EQ(RefusalOf(writer.Errors().front()), FileRefusal::HeldByAnotherProgram);
  }
  reader.Execute("COMMIT;");
  EXPECT_EQ(GroupCount(writer), 0);
}

// A disk that runs full under the first write of a transaction: the engine ends the transaction
// itself. What the writer runs after it is not run on its own (it would be kept at once), and the
// commit fails too; the file holds nothing of the transaction. Named as a full disk.
TEST_F(WriteTransactionTest, NothingRunsOnItsOwnAfterTheEngineEndedTheTransaction) {
  testing::InstallFailingDisk();
  Connection connection;
  Open(connection);
  {
    WriteTransaction transaction(connection, 100);
    testing::FailDisk(testing::DiskFault::Full, 1);
    EXPECT_THROW(Insert(connection, "first"), Error);
    testing::FailDisk(testing::DiskFault::Full, 0);
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_EQ(RefusalOf(connection.Errors().front()), FileRefusal::DiskFull);
    ASSERT_FALSE(connection.InTransaction());  // what the engine does after a full disk here

    for (const char* sql : {"INSERT INTO Groups (GroupName) VALUES ('second');", "SAVEPOINT s;", "BEGIN;"}) {
      SCOPED_TRACE(sql);
      EXPECT_THROW(connection.Execute(sql), Error);
      ASSERT_EQ(connection.Errors().size(), 1u);
      EXPECT_EQ(connection.Errors().front().number, kTransactionEnded);
      EXPECT_FALSE(connection.InTransaction());
    }
    EXPECT_EQ(GroupCount(connection), 0);  // reading goes on
    EXPECT_THROW(transaction.Commit(), Error);
    EXPECT_EQ(connection.Errors().front().number, kTransactionEnded);
  }
  Connection other;
  Open(other);
  EXPECT_EQ(GroupCount(other), 0);
  Insert(connection, "after the transaction");  // the guard ends with it
  EXPECT_EQ(GroupCount(other), 1);
}

}  // namespace
}  // namespace qor::ado
