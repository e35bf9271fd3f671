/*
 * Exercises the name lookups and the Insert methods against small databases built for each test.
 * Row counts beside the returned identifiers show whether a call added a row or found one. The
 * fixture serves the plain cases; the Turkish locale and the glazing lookup need other contents
 * and build their own database.
 */
#include "dbinterface/name_lookups.h"

#include <gtest/gtest.h>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/table_columns.h"
#include "scoped_locale.h"
#include "test_database.h"

namespace qor::dbm {
namespace {

// Seeds two groups, which get the identifiers 1 and 2, and three suppliers with the explicit
// identifiers 4, 6 and 8. FrameTypes starts empty, so its first insert gives 1.
class NameLookupsTest : public ::testing::Test {
protected:
  NameLookupsTest()
      : db_("INSERT INTO Groups (GroupName) VALUES ('korvex 3.1'), ('User');"
            "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (4, 'Glasmacher'), (6, 'glasmacher'), (8, NULL);") {
    connection_.Open("Data Source=" + db_.Path().string());
  }

  // Counts with SQL rather than with the functions under test, so an unwanted extra row shows up.
  std::int64_t Rows(const char* table) {
    ado::Recordset rows;
    rows.Open(connection_, std::string("SELECT count(*) FROM ") + table + ";");
    return rows.GetFields().Item(0).ToLong();
  }

  // Declared before connection_, so the connection is destroyed first and the database it uses
  // after it.
  dbbuild::TestDatabase db_;
  ado::Connection connection_;
  QOR_DatabaseInterface dbi_;
};

TEST_F(NameLookupsTest, FindOrAddAddsANewNameOnceAndFindsItWhateverItsCase) {
  // The apostrophe would end a string literal if the name were pasted unescaped into SQL text.
  const std::int32_t id = dbi_.InsertGroup("O'Neill Glass", connection_);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(dbi_.InsertGroup("o'neill glass", connection_), id);
  EXPECT_EQ(dbi_.InsertGroup("KORVEX 3.1", connection_), 1);
  EXPECT_EQ(Rows("Groups"), 3);
  EXPECT_EQ(LookupName(connection_, kGroups, id), "O'Neill Glass");
  EXPECT_EQ(dbi_.InsertFrameType("Aluminium", connection_), 1);
  EXPECT_EQ(dbi_.InsertFrameType("Aluminium", connection_), 1);
  EXPECT_EQ(Rows("FrameTypes"), 1);
}

TEST_F(NameLookupsTest, TheFirstOfTwoEqualNamesCounts) {
  // Suppliers 4 and 6 both match without case; the scan stops at 4 and adds nothing, so three rows
  // remain.
  EXPECT_EQ(dbi_.InsertSupplier("GLASMACHER", connection_), 4);
  EXPECT_EQ(LookupId(connection_, kSuppliers, "glasmacher"), 4);
  EXPECT_EQ(Rows("Suppliers"), 3);
}

TEST_F(NameLookupsTest, LookupsAddNothingAndSayWhenNothingIsThere) {
  EXPECT_EQ(LookupId(connection_, kGroups, "user"), 2);
  EXPECT_EQ(LookupId(connection_, kGroups, "Nobody"), -1);
  EXPECT_EQ(LookupId(connection_, kGroups, ""), -1);
  EXPECT_EQ(LookupName(connection_, kSuppliers, 6), "glasmacher");
  EXPECT_EQ(LookupName(connection_, kGroups, 0), "");
  EXPECT_EQ(LookupName(connection_, kFrameTypes, 1), "");
  EXPECT_EQ(Rows("Groups"), 2);
  try {
    // A Null name has to throw, since an empty string would look the same as a missing row.
    LookupName(connection_, kSuppliers, 8);  // a Null name
    FAIL();
  } catch (const ado::Error& error) {
    EXPECT_EQ(error.Code(), ado::kInvalidUseOfNull);
  }
}

// Under a Turkish locale, whose 'I' and 'i' are not each other's case in the C library, names match
// as the database matches them: by ASCII letters without their case. Each pair names a column that
// the manager looks for and a supplier it finds before adding one, stored one way and asked the other.
TEST(NameLookupsUnderATurkishLocale, NamesMatchByTheirAsciiLettersWithoutCase) {
  const test::ScopedLocale turkish(test::kTurkishLocale);
  ASSERT_TRUE(turkish.Active()) << test::kTurkishLocale << " is missing; scripts/install-deps.sh generates it";
  const dbbuild::TestDatabase db("INSERT INTO Suppliers (SupplierName) VALUES ('Silica Works');");
  ado::Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  QOR_DatabaseInterface dbi;
  // Finds the seeded row 1; a failed match would add a second row and return its identifier.
  EXPECT_EQ(dbi.InsertSupplier("SILICA WORKS", connection), 1);
  const struct {
    const char* stored;
    const char* asked;
  } pairs[] = {{"SUPPLIERID", "supplierID"}, {"Silica", "SILICA"}, {"single", "SINGLE"}, {"Info", "INFO"}};
  int table = 0;
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.stored);
    // A new table for each pair, Columns1 to Columns4, holds a single column, so a match can come
    // only from that one.
    const std::string name = "Columns" + std::to_string(++table);
    connection.Execute("CREATE TABLE " + name + " (\"" + pair.stored + "\" TEXT);");
    EXPECT_TRUE(HasColumn(connection, name, pair.asked));
    // The first call stores this spelling, and the other spelling must then lead to the same
    // identifier.
    const std::int32_t id = dbi.InsertSupplier(pair.stored, connection);
    EXPECT_EQ(dbi.InsertSupplier(pair.asked, connection), id);
    EXPECT_EQ(LookupId(connection, kSuppliers, pair.asked), id);
  }
  ado::Recordset rows;
  rows.Open(connection, "SELECT count(*) FROM Suppliers;");
  // The seeded supplier and one row for each of the four pairs make 1 + 4 = 5. "Silica" gets its
  // own row because whole names are compared, not beginnings.
  EXPECT_EQ(rows.GetFields().Item(0).ToLong(), 5);
}

TEST(LookupGlazingID, FindsTheFirstProductOfAFileName) {
  // The doubled quote is SQL for a single one, so the stored name is Lowe's 6.ipe. The two
  // spellings of a.ipe have the identifiers 3 and 9, with 3 first.
  const dbbuild::TestDatabase db(
      "INSERT INTO GlazingProperties (GlazingID, FileName) VALUES (12, 'Lowe''s 6.ipe'), (3, 'a.ipe'), (9, 'A.IPE');",
      "glazing.mdb", dbbuild::Schema::kIgdb);
  ado::Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  EXPECT_EQ(LookupGlazingID(connection, "LOWE'S 6.ipe"), 12);
  EXPECT_EQ(LookupGlazingID(connection, "a.ipe"), 3);  // the first row in table order
  EXPECT_EQ(LookupGlazingID(connection, "b.ipe"), -1);
}

}  // namespace
}  // namespace qor::dbm
