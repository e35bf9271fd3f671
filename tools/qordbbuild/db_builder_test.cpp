/*
 * Builds real databases through TestDatabase or BuildDatabase and reads them back over separate
 * read-only SQLite connections. The cases cover the schemas, the rows put into them, and what
 * remains on disk when a source fails.
 */
#include "db_builder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "test_database.h"

namespace qor::dbbuild {
namespace {

// Gives an empty string when the file does not open, the query does not compile or there is no
// row, so a comparison with a version then fails.
std::string Version(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string version;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT version FROM QORdata_version;", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      // The column's text belongs to the statement and must be copied before sqlite3_finalize.
      version = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  // Also needed after a failed open, which usually still hands back a handle.
  sqlite3_close(db);
  return version;
}

TEST(BuildDatabase, BuildsTheSchemaWithItsVersionRow) {
  const TestDatabase db("INSERT INTO Settings (CalculationMethod) VALUES (2);");
  EXPECT_EQ(Version(db.Path()), "3.0.0");
}

TEST(BuildDatabase, EverySchemaBuilds) {
  // The temporary database lives to the end of the full expression, so its folder is still there
  // while Version reads the file.
  EXPECT_EQ(Version(TestDatabase("", "qordata.mdb", Schema::kQor201).Path()), "2.0.1");
  const TestDatabase igdb("INSERT INTO GlazingProperties (GlazingID, FileName, EmissivityFront) VALUES (7, 'a.ipe', 0.84);",
                          "glazing.mdb", Schema::kIgdb);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(igdb.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT FileName, ef FROM qryOptics5Grid;", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // Column 1 is ef, which must give back the 0.84 inserted as EmissivityFront.
  EXPECT_DOUBLE_EQ(sqlite3_column_double(stmt, 1), 0.84);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST(BuildDatabase, AFailingSourceLeavesNoFileAndKeepsAnExistingOne) {
  const TestDatabase db;
  const auto fresh = db.Folder() / "fresh.mdb";
  try {
    // The schema runs without error first, so the failure comes from the second source, after
    // tables were already created in the transaction.
    BuildDatabase(fresh, {ReadSqlFile(SchemaFile()), {"rows.sql", "INSERT INTO NoSuchTable VALUES (1);"}});
    FAIL();
  } catch (const std::runtime_error& failure) {
    EXPECT_NE(std::string(failure.what()).find("rows.sql"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // The incomplete statement fails in a build aimed at an existing database, whose version must
  // still be readable afterwards.
  EXPECT_THROW(BuildDatabase(db.Path(), {{"broken", "CREATE TABLE"}}), std::runtime_error);
  EXPECT_EQ(Version(db.Path()), "3.0.0");
  EXPECT_THROW(ReadSqlFile(db.Folder() / "missing.sql"), std::runtime_error);
}

}  // namespace
}  // namespace qor::dbbuild
