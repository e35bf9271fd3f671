/*
 * Tests opening, closing and version lookup against real database files that each test builds for
 * itself. Most tests open through one helper and pass the connection straight to the lookup; the
 * failure tests then check both the error and the state left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ado/recordset.h"
#include "automation/expect_error.h"
#include "dbinterface/database_interface.h"
#include "test_database.h"

namespace qor::dbm {
namespace {

using dbbuild::Schema;
using dbbuild::TestDatabase;

// The result owns the connection. In a call such as LookupDatabaseVersion(*Opened(db)) the
// temporary lives until the full expression ends, so the database stays open during the lookup and
// closes right after it.
std::shared_ptr<ado::Connection> Opened(const TestDatabase& db, const std::string& password = "") {
  std::shared_ptr<ado::Connection> connection;
  QOR_DatabaseInterface().OpenDatabase(db.Path(), password, connection);
  return connection;
}

TEST(OpenDatabase, OpensEachKindOfDatabase) {
  QOR_DatabaseInterface dbi;
  const TestDatabase qor30("", "qordata.mdb");
  const TestDatabase qor20("", "qordata.mdb", Schema::kQor201);
  const TestDatabase igdb("INSERT INTO GlazingProperties (GlazingID, FileName) VALUES (1, 'CLEAR_6.DAT');", "glazing.mdb",
                          Schema::kIgdb);
  EXPECT_EQ(dbi.LookupDatabaseVersion(*Opened(qor30)), "3.0.0");
  EXPECT_EQ(dbi.LookupDatabaseVersion(*Opened(qor20)), "2.0.1");
  const auto connection = Opened(igdb, "igdbpw");
  ado::Recordset grid;
  grid.OpenTable(*connection, "qryOptics5Grid", ado::CursorType::ForwardOnly, ado::LockType::ReadOnly);
  EXPECT_EQ(grid.GetFields().Item(0).ToText(), "CLEAR_6.DAT");
  // The try block lets the test compare the whole description, path included; ADD_FAILURE reports
  // a lookup that wrongly succeeds.
  try {
    dbi.LookupDatabaseVersion(*connection);
    ADD_FAILURE() << "a version without QORdata_version";
  } catch (const ado::Error& error) {
    EXPECT_EQ(error.Description(), "The file " + igdb.Path().string() +
                                       " is not a QOR product database: no such table: QORdata_version");
  }
}

TEST(OpenDatabase, AMissingFileFailsLeavesAConnectionThatIsNotOpenAndIsNotCreated) {
  const TestDatabase db;
  const auto missing = db.Folder() / "qordata.mdb";
  std::shared_ptr<ado::Connection> connection;
  QOR_DatabaseInterface dbi;
  EXPECT_THROW(dbi.OpenDatabase(missing, "", connection), ado::Error);
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_TRUE(connection);
  EXPECT_FALSE(connection->IsOpen());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CloseDatabase, ClosesAConnectionAndLeavesAnEmptyVariableAlone) {
  const TestDatabase db;
  QOR_DatabaseInterface dbi;
  std::shared_ptr<ado::Connection> none;
  // With no connection in the variable the call must return without dereferencing it.
  dbi.CloseDatabase(none);
  EXPECT_FALSE(none);
  auto connection = Opened(db);
  dbi.CloseDatabase(connection);
  EXPECT_FALSE(connection->IsOpen());
}

TEST(LookupDatabaseVersion, GivesTheLastRowAsStored) {
  // The second case puts the lower version last, which shows that row order decides and not the
  // highest number; the trailing space in the third must survive.
  const std::pair<const char*, const char*> cases[] = {
      {"('2.0.1'), ('3.0.0')", "3.0.0"},
      {"('3.0.0'), ('2.0.1')", "2.0.1"},
      {"('3.0.0 ')", "3.0.0 "},
      {"('3.0')", "3.0"},
  };
  for (const auto& [rows, version] : cases) {
    // The delete clears the rows that a new test database already holds, so only the listed ones
    // count.
    const TestDatabase db(std::string("DELETE FROM QORdata_version; INSERT INTO QORdata_version (version) VALUES ") + rows + ";");
    EXPECT_EQ(QOR_DatabaseInterface().LookupDatabaseVersion(*Opened(db)), version) << rows;
  }
}

TEST(LookupDatabaseVersion, AnEmptyTableGives1005AndANullVersionInvalidUseOfNull) {
  const TestDatabase empty("DELETE FROM QORdata_version;");
  EXPECT_TRUE(automation::Raises([&] { QOR_DatabaseInterface().LookupDatabaseVersion(*Opened(empty)); },
                                 {1005, "The database's version info has no entries!", "QorDBM"}));
  // Nothing is deleted here: the Null row is added after the existing ones and is the last row,
  // the one the lookup reads.
  const TestDatabase null("INSERT INTO QORdata_version (version) VALUES (NULL);");
  try {
    QOR_DatabaseInterface().LookupDatabaseVersion(*Opened(null));
    FAIL();
  } catch (const ado::Error& error) {
    EXPECT_EQ(error.Code(), ado::kInvalidUseOfNull);
    // The low 16 bits hold the plain error number, 94.
    EXPECT_EQ(error.Code() & 0xFFFF, 94u);
    EXPECT_EQ(error.Description(), "Invalid use of Null in column version (Null) of a row of QORdata_version");
  }
}

}  // namespace
}  // namespace qor::dbm
