/*
 * Checks that a connection keeps its prepared statements for reuse and that the kept ones never
 * give stale values, hold locks or block closing. Each test seeds its own database file with three
 * rows and opens one or two connections on it. NameOf prepares the same text on each call, so
 * repeated calls should share one kept statement, and Kept reads the cache's size to prove it.
 */
#include "ado/statement_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "ado/connection.h"
#include "ado/statement.h"
#include "test_database.h"

namespace qor::ado {
namespace {

constexpr char kThreeEnvironments[] =
    "INSERT INTO Environment (Environment_id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c');";

// The cache is reached through a weak pointer, so a connection whose cache is gone counts as 0.
std::size_t Kept(const Connection& connection) {
  const std::shared_ptr<StatementCache> cache = connection.Statements().lock();
  return cache ? cache->Size() : 0;
}

std::string NameOf(Connection& connection, int id) {
  Statement select(connection, "SELECT name FROM Environment WHERE Environment_id = ?;", {Variant(id)});
  return select.Step() ? select.Column(0).ToText() : "(none)";
}

TEST(StatementCache, AStatementRunAgainIsTakenPreparedWithOnlyItsNewValuesBound) {
  const dbbuild::TestDatabase db(kThreeEnvironments);
  Connection connection;
  connection.OpenFile(db.Path().string(), "");
  // The later counts are relative to this one, so whatever opening the file leaves in the cache
  // does not matter.
  const std::size_t before = Kept(connection);
  // Each run sees its own value, never the one bound in the run before.
  EXPECT_EQ(NameOf(connection, 1), "a");
  EXPECT_EQ(NameOf(connection, 3), "c");
  EXPECT_EQ(NameOf(connection, 9), "(none)");
  // Three runs of one text add one entry; the two updates below share a second, hence before + 2.
  EXPECT_EQ(Kept(connection), before + 1);
  EXPECT_EQ(connection.Execute("UPDATE Environment SET name = ? WHERE Environment_id = ?;", {Variant("x"), Variant(2)}), 1);
  EXPECT_EQ(connection.Execute("UPDATE Environment SET name = ? WHERE Environment_id = ?;", {Variant("y"), Variant(3)}), 1);
  EXPECT_EQ(NameOf(connection, 2), "x");
  EXPECT_EQ(NameOf(connection, 3), "y");
  EXPECT_EQ(Kept(connection), before + 2);
  // A statement whose text does not run is not kept, and it fails again the next time.
  EXPECT_THROW(connection.Execute("UPDATE NoSuchTable SET a = 1;"), Error);
  EXPECT_THROW(connection.Execute("UPDATE NoSuchTable SET a = 1;"), Error);
  EXPECT_EQ(Kept(connection), before + 2);
}

// A read left in the middle of its rows would keep the file locked against every writer.
TEST(StatementCache, AStatementEndedInTheMiddleOfItsRowsHoldsNoLock) {
  const dbbuild::TestDatabase db(kThreeEnvironments);
  Connection reader;
  reader.OpenFile(db.Path().string(), "");
  {
    Statement select(reader, "SELECT name FROM Environment ORDER BY Environment_id;", {});
    ASSERT_TRUE(select.Step());
    EXPECT_TRUE(reader.StatementInProgress());
  }
  EXPECT_FALSE(reader.StatementInProgress());
  Connection writer(0);
  writer.OpenFile(db.Path().string(), "");
  // An exclusive transaction cannot begin while the reader still holds its shared lock, so this
  // proves that the unfinished select gave it up.
  EXPECT_NO_THROW(writer.Execute("BEGIN EXCLUSIVE;"));
  writer.Execute("ROLLBACK;");
}

TEST(StatementCache, AStatementOutlivingItsConnectionsCloseEndsByItself) {
  const dbbuild::TestDatabase db(kThreeEnvironments);
  Connection connection;
  connection.OpenFile(db.Path().string(), "");
  auto select = std::make_unique<Statement>(connection, "SELECT name FROM Environment;", std::vector<Variant>{});
  ASSERT_TRUE(select->Step());
  connection.Close();
  // The living statement does not keep the cache alive, so it must be able to end without a cache
  // to return to.
  EXPECT_TRUE(connection.Statements().expired());
  select.reset();
  connection.OpenFile(db.Path().string(), "");
  EXPECT_EQ(NameOf(connection, 2), "b");
}

TEST(StatementCache, AKeptStatementFollowsTheSchemaChangesOfAnotherConnection) {
  const dbbuild::TestDatabase db(kThreeEnvironments);
  Connection connection;
  connection.OpenFile(db.Path().string(), "");
  EXPECT_EQ(NameOf(connection, 1), "a");
  {
    Connection other;
    other.OpenFile(db.Path().string(), "");
    other.Execute("ALTER TABLE Environment RENAME COLUMN name TO title;");
    // The kept SELECT has the same text, but name is now another column. A stale preparation would
    // still read 'a' from title, while a fresh one reads 'new ' || 'a'.
    other.Execute("ALTER TABLE Environment ADD COLUMN name TEXT;");
    other.Execute("UPDATE Environment SET name = 'new ' || title;");
  }
  EXPECT_EQ(NameOf(connection, 1), "new a");
}

}  // namespace
}  // namespace qor::ado
