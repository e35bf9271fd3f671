/*
 * Runs the in-memory recordsets against a database file and checks which row is current after
 * Find, Delete and Update. The cursor is reached through Recordset, opened on a table or query
 * with a cursor type and a lock type. Each test gets a fresh database with the same few rows, and
 * the expected keys and positions are counted from them.
 */
#include "ado/buffered_cursor.h"

#include <gtest/gtest.h>

#include "ado/recordset.h"
#include "test_database.h"

namespace qor::ado {
namespace {

class BufferedCursorTest : public ::testing::Test {
protected:
  // The four groups get the keys 1 to 4 in this order, which the tests count on. Groups 1 and 4
  // differ only in letter case, so a search has a second match to go on to.
  BufferedCursorTest()
      : db_("INSERT INTO Groups (GroupName) VALUES ('Korvex 3.1'), (NULL), ('O''Brien'), ('korvex 3.1');"
            "INSERT INTO Pane (PaneID, name, thickness) VALUES (5, 'float', 4.1), (9, 'low-e', 6);") {
    connection_.Open("Data Source=" + db_.Path().string());
  }

  dbbuild::TestDatabase db_;
  Connection connection_;
};

TEST_F(BufferedCursorTest, FindMatchesNumbersAsNumbersAndTextsWithoutCase) {
  struct Case {
    const char* table;
    const char* field;
    Variant value;
    int expectedRow;  // 0-based position in table order, -1: none
  };
  // Texts match as a whole: 'Korvex' is only the start of a name and finds nothing. 4.1 in single
  // precision is about 4.0999999, not the double 4.1, yet the row must be found.
  const Case cases[] = {
      {"Groups", "GroupName", Variant("KORVEX 3.1"), 0},
      {"Groups", "groupname", Variant("o'brien"), 2},
      {"Groups", "GroupName", Variant("Korvex"), -1},
      {"Groups", "GroupName", Variant(), -1},  // Null matches nothing, not even a Null field
      {"Groups", "GroupID", Variant(3), 2},
      {"Groups", "GroupID", Variant(3.0), 2},
      {"Groups", "GroupID", Variant("3"), 2},
      {"Groups", "GroupID", Variant("three"), -1},
      {"Pane", "thickness", Variant(4.1), 0},  // a single-precision column, a double value
      {"Pane", "PaneID", Variant(9), 1},
      {"Pane", "PaneID", Variant(7), -1},
  };
  for (const Case& c : cases) {
    Recordset rows;
    rows.OpenTable(connection_, c.table, CursorType::Static, LockType::ReadOnly);
    rows.Find(c.field, c.value);
    if (c.expectedRow < 0) {
      EXPECT_TRUE(rows.Eof()) << c.table << "." << c.field;
      continue;
    }
    ASSERT_FALSE(rows.Eof()) << c.table << "." << c.field;
    // A second recordset walks to the expected position by plain moves, to compare the first field
    // of both rows.
    Recordset all;
    all.OpenTable(connection_, c.table, CursorType::Static, LockType::ReadOnly);
    for (int i = 0; i < c.expectedRow; ++i) all.MoveNext();
    EXPECT_EQ(rows.GetFields().Item(0), all.GetFields().Item(0)) << c.table << "." << c.field;
  }
}

TEST_F(BufferedCursorTest, FindSearchesForwardFromTheCurrentRow) {
  Recordset groups;
  groups.OpenTable(connection_, "Groups", CursorType::Dynamic, LockType::Optimistic);
  groups.Find("GroupName", Variant("korvex 3.1"));
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 1);
  groups.Find("GroupName", Variant("korvex 3.1"));  // the current row itself matches
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 1);
  // Find tests the current row first, so without this step the search would stay on group 1 and
  // not reach group 4.
  groups.MoveNext();
  groups.Find("GroupName", Variant("korvex 3.1"));
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 4);
  groups.MoveNext();
  groups.Find("GroupName", Variant("korvex 3.1"));
  EXPECT_TRUE(groups.Eof());
  groups.Find("GroupName", Variant("korvex 3.1"));  // at the end it stays there
  EXPECT_TRUE(groups.Eof());
  EXPECT_THROW(groups.Find("NoSuchField", Variant(1)), Error);
}

TEST_F(BufferedCursorTest, DeletedRowsGoAtOnceAndTheNextRowFollows) {
  connection_.Execute("INSERT INTO Pane_spectral_data (PaneID, wavelength) VALUES (5, 300), (9, 300), (5, 310), (5, 320);");
  Recordset rows;
  rows.OpenTable(connection_, "Pane_spectral_data", CursorType::Keyset, LockType::Optimistic, {{"PaneID", Variant(5)}});
  EXPECT_EQ(rows.RecordCount(), 3);
  rows.MoveNext();
  rows.Delete();
  EXPECT_THROW(rows.GetFields().Item("wavelength"), Error);
  // The row of 320 has already taken the place of the deleted 310, so this move must land on it
  // and not step past it.
  rows.MoveNext();
  EXPECT_FLOAT_EQ(static_cast<float>(rows.GetFields().Item("wavelength").ToDouble()), 320.0f);
  rows.Delete();
  rows.MoveNext();
  EXPECT_TRUE(rows.Eof());
  EXPECT_EQ(rows.RecordCount(), 1);
  // Read anew from the file: the deletes are stored, and the row of pane 9, outside the filter, is
  // still there.
  Recordset left;
  left.Open(connection_, "SELECT PaneID, wavelength FROM Pane_spectral_data ORDER BY rowid;", {}, CursorType::Static);
  EXPECT_EQ(left.RecordCount(), 2);
  EXPECT_EQ(left.GetFields().Item("wavelength").ToDouble(), 300.0);
  left.MoveNext();
  EXPECT_EQ(left.GetFields().Item("PaneID").ToLong(), 9);
}

TEST_F(BufferedCursorTest, ADeleteThatTheDatabaseRefusesKeepsTheRow) {
  connection_.Execute("CREATE TRIGGER keep_float BEFORE DELETE ON Pane WHEN OLD.name = 'float' "
                      "BEGIN SELECT RAISE(ABORT, 'float stays'); END;");
  Recordset panes;
  panes.OpenTable(connection_, "Pane", CursorType::Keyset, LockType::Optimistic);
  // The trigger aborts the delete of the first pane, so the cursor must still have that row as its
  // current one.
  EXPECT_THROW(panes.Delete(), Error);
  EXPECT_EQ(panes.GetFields().Item("name").ToText(), "float");
  EXPECT_NE(connection_.Errors().at(0).description.find("float stays"), std::string::npos);
  panes.MoveNext();
  panes.Delete();
  panes.MoveFirst();
  EXPECT_EQ(panes.RecordCount(), 1);
}

TEST_F(BufferedCursorTest, RowsAddedBeforeTheFirstReadComeAfterTheTablesRows) {
  Recordset groups;
  groups.OpenTable(connection_, "Groups", CursorType::Dynamic, LockType::Optimistic);
  groups.AddNew();
  groups.SetField("GroupName", Variant("new"));
  // The table's rows are read after this call, when the new row is among them as key 5. Taken once
  // from the table and once as an added row, it would make the count 6.
  groups.Update();
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 5);
  EXPECT_EQ(groups.RecordCount(), 5);  // the stored row is not counted twice
  EXPECT_EQ(groups.GetFields().Item("GroupName").ToText(), "new");  // still the current row
  groups.MoveFirst();
  std::vector<std::int32_t> keys;
  for (; !groups.Eof(); groups.MoveNext()) keys.push_back(groups.GetFields().Item("GroupID").ToLong());
  EXPECT_EQ(keys, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace qor::ado
