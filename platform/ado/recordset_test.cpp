/*
 * Runs Recordset against a small database built afresh for each test: the SQL given to
 * TestDatabase fills it, a Connection opens its path, and a Recordset reads the rows back. The
 * Fields object is obtained once and follows the recordset from row to row. A recordset has to be
 * closed before it opens something else, which is why Close stands between reads. Refused and
 * failed opens are checked as closely as good ones, since they must leave the recordset closed and
 * usable.
 */
#include "ado/recordset.h"

#include <gtest/gtest.h>

#include "test_database.h"

namespace qor::ado {
namespace {

TEST(Recordset, FieldsAreTypedByTheirDeclaredColumnType) {
  const dbbuild::TestDatabase db(
      "INSERT INTO Pane (PaneID, name, thickness, emission_IR_outdoor, single_layer, spectral_pane, info) "
      "VALUES (1, 'O''Brien clear', 4.1, 0.837, -1, 1, NULL);"
      "INSERT INTO Pane_integrated_data (PaneID, angle) VALUES (1, 30);"
      "INSERT INTO Frame (FrameID, picture) VALUES (2, x'0102');");
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Recordset rows;
  rows.Open(connection, "SELECT PaneID, name, thickness, emission_IR_outdoor, single_layer, spectral_pane, info FROM PaneQ2;");
  ASSERT_FALSE(rows.Eof());
  const Fields& fields = rows.GetFields();
  EXPECT_EQ(fields.Item(0).Type(), ValueType::Long);
  // The doubled quote in the INSERT is SQL's escape for a single one, so the stored name holds one
  // apostrophe.
  EXPECT_EQ(fields.Item(1).ToText(), "O'Brien clear");
  EXPECT_EQ(fields.Item(2).Type(), ValueType::Single);
  // The value of a single column is narrowed to float, and widened again it is no longer exactly
  // the double 4.1, so the comparison is made in float.
  EXPECT_FLOAT_EQ(static_cast<float>(fields.Item(2).ToDouble()), 4.1f);
  EXPECT_EQ(fields.Item(3).Type(), ValueType::Double);
  EXPECT_EQ(fields.Item(4).Type(), ValueType::Bool);
  // True is -1 as a number, not 1.
  EXPECT_EQ(fields.Item(4).ToLong(), -1);
  EXPECT_EQ(fields.Item(5).ToLong(), -1);  // stored as 1, read as the yes/no value true
  EXPECT_TRUE(fields.Item("INFO").IsNull());
  rows.Close();
  rows.Open(connection, "SELECT angle FROM Pane_integrated_data;");
  // The stored 30 fits in 16 bits, so the SMALLINT declaration holds; a stored 40000 would be
  // typed Long instead.
  EXPECT_EQ(rows.GetFields().Item(0).Type(), ValueType::Int16);
  rows.Close();
  rows.Open(connection, "SELECT picture FROM Frame;");
  EXPECT_EQ(rows.GetFields().Item(0).ToBlob(), (Blob{1, 2}));
}

TEST(Recordset, WalksRowsForwardAndFindsFieldsByCaseBlindName) {
  const dbbuild::TestDatabase db("INSERT INTO Gas_mix (Gas_mix_id, name) VALUES (1, 'air'), (2, 'argon');");
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Recordset rows;
  // The bound 1 lets both rows through, and ORDER BY fixes that 'air' comes before 'argon'.
  rows.Open(connection, "SELECT Gas_mix_id, name FROM Gas_mixQ WHERE Gas_mix_id >= ? ORDER BY Gas_mix_id;", {Variant(1)});
  const Fields& fields = rows.GetFields();
  ASSERT_EQ(fields.Count(), 2);
  EXPECT_EQ(fields.Name(1), "name");
  EXPECT_EQ(fields.IndexOf("GAS_MIX_ID"), 0);
  // IndexOf answers an unknown name with -1, while Item throws for it.
  EXPECT_EQ(fields.IndexOf("nothing"), -1);
  EXPECT_EQ(fields.Item("NAME").ToText(), "air");
  rows.MoveNext();
  EXPECT_EQ(fields.Item("name").ToText(), "argon");  // the same Fields object shows the new row
  rows.MoveNext();
  EXPECT_TRUE(rows.Eof());
  // Past the last row the names can still be looked up, but there is no current row to take a
  // value from.
  EXPECT_THROW(fields.Item(0), Error);
  EXPECT_THROW(rows.MoveNext(), Error);
  EXPECT_THROW(fields.Item("nothing"), Error);
}

TEST(Recordset, AReadStaysOpenWhileOtherStatementsRun) {
  const dbbuild::TestDatabase db(
      "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id) VALUES (1, 1, 'Pane', 3), (1, 2, 'Pane', 4);"
      "INSERT INTO Pane (PaneID, name) VALUES (3, 'outer'), (4, 'inner');");
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Recordset layers;
  layers.Open(connection, "SELECT Pane_id FROM LayerQ WHERE Transparent_system_id = ?;", {Variant(1)});
  std::vector<std::string> names;
  while (!layers.Eof()) {
    // Declared inside the loop, so that it ends with each round and the same SQL opens again for
    // the next pane.
    Recordset pane;  // a nested read on the same connection
    pane.Open(connection, "SELECT name FROM PaneQ2 WHERE PaneID = ?;", {layers.GetFields().Item(0)});
    names.push_back(pane.GetFields().Item(0).ToText());
    // Writes to the pane just read while both recordsets are still open; the outer read must go on
    // to pane 4 afterwards.
    connection.Execute("UPDATE PaneQ2 SET Ra = ? WHERE PaneID = ?;", {Variant(90.0), layers.GetFields().Item(0)});
    layers.MoveNext();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"outer", "inner"}));
}

TEST(Recordset, StatementsAreReadOnlyAndAnOpenRecordsetIsNotReopened) {
  const dbbuild::TestDatabase db;
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Recordset rows;
  // Both locks are tried on one recordset, so the second round also shows that a refused Open left
  // it closed.
  for (const LockType lock : {LockType::Optimistic, LockType::BatchOptimistic}) {
    try {
      rows.Open(connection, "SELECT version FROM QORdata_version;", {}, CursorType::Keyset, lock);
      FAIL();
    } catch (const Error& error) {
      // The code is compared as well as the type, since an Error from a faulty statement would
      // otherwise pass too.
      EXPECT_EQ(error.Code(), kNotSupported);
    }
    EXPECT_FALSE(rows.IsOpen());
  }
  rows.Open(connection, "SELECT version FROM QORdata_version;");
  // A new database already holds one version row, 3.0.0.
  EXPECT_EQ(rows.GetFields().Item("version").ToText(), "3.0.0");
  // The second Open is refused before it disturbs the first: the next line still reads the same
  // row.
  EXPECT_THROW(rows.Open(connection, "SELECT 1;"), Error);
  EXPECT_EQ(rows.GetFields().Item("version").ToText(), "3.0.0");
  try {
    rows.MoveLast();  // forward-only
    FAIL();
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), kNotSupported);
  }
}

TEST(Recordset, StaticRecordsetsCountAndMoveBothWays) {
  const dbbuild::TestDatabase db("INSERT INTO QORdata_version (version) VALUES ('2.0.1'), ('3.1 ');");
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Recordset rows;
  // Of the three versions, 3.0.0 from the new database and the two inserted, the filter drops
  // 2.0.1 and leaves two.
  rows.Open(connection, "SELECT version FROM QORdata_version WHERE version <> ?;", {Variant("2.0.1")}, CursorType::Static);
  EXPECT_EQ(rows.RecordCount(), 2);
  EXPECT_EQ(rows.GetFields().Item(0).ToText(), "3.0.0");
  rows.MoveLast();
  // The trailing blank of the stored text must survive the read.
  EXPECT_EQ(rows.GetFields().Item(0).ToText(), "3.1 ");
  rows.MoveNext();
  EXPECT_TRUE(rows.Eof());
  // A static recordset can return to its first row even from the end.
  rows.MoveFirst();
  EXPECT_EQ(rows.GetFields().Item(0).ToText(), "3.0.0");
  rows.Close();
  // Counting a closed recordset is an error, whereas an open one without rows counts 0.
  EXPECT_THROW(rows.RecordCount(), Error);

  rows.Open(connection, "SELECT version FROM QORdata_version WHERE 0;", {}, CursorType::Static);
  EXPECT_TRUE(rows.Eof());
  EXPECT_EQ(rows.RecordCount(), 0);
  EXPECT_THROW(rows.MoveFirst(), Error);
  EXPECT_THROW(rows.MoveLast(), Error);
}

TEST(Recordset, TablesAndStoredQueriesOpenByNameInEveryCursor) {
  const dbbuild::TestDatabase db("INSERT INTO Groups (GroupName) VALUES ('b'), ('a');");
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  for (const CursorType cursor : {CursorType::ForwardOnly, CursorType::Static, CursorType::Keyset, CursorType::Dynamic}) {
    Recordset groups;
    // The table is named Groups; the lower-case name must find it too.
    groups.OpenTable(connection, "groups", cursor, LockType::ReadOnly);
    ASSERT_EQ(groups.GetFields().Count(), 2);
    EXPECT_EQ(groups.GetFields().Name(0), "GroupID");
    EXPECT_EQ(groups.GetFields().Item("GroupName").ToText(), "b");  // the order rows were added in
    Recordset query;
    query.OpenTable(connection, "qryPaneImport", cursor, LockType::ReadOnly);
    // The query finds no panes here, yet its column names are known without a row.
    EXPECT_EQ(query.GetFields().Name(0), "PaneID");
    EXPECT_TRUE(query.Eof());
  }
  Recordset rows;
  // The criterion "A" matches the stored 'a' regardless of case. That row was inserted second,
  // hence GroupID 2.
  rows.OpenTable(connection, "Groups", CursorType::Static, LockType::ReadOnly, {{"GroupName", Variant("A")}});
  EXPECT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.GetFields().Item("GroupID").ToLong(), 2);
  rows.Close();
  EXPECT_THROW(rows.OpenTable(connection, "NoSuchTable", CursorType::Static, LockType::ReadOnly), Error);
  // The failure is also kept in the connection's error list, with the missing name in its
  // description.
  EXPECT_NE(connection.Errors().at(0).description.find("NoSuchTable"), std::string::npos);
  // Two reasons to refuse an optimistic lock: a stored query even with a keyset cursor, and a
  // table with a forward-only one.
  for (const auto& [name, cursor] : {std::pair{"qryPaneImport", CursorType::Keyset}, std::pair{"Groups", CursorType::ForwardOnly}}) {
    try {
      rows.OpenTable(connection, name, cursor, LockType::Optimistic);
      FAIL() << name;
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), kNotSupported);
    }
  }
}

TEST(Recordset, AFailedOpenLeavesItClosedAndReusable) {
  const dbbuild::TestDatabase db;
  Connection connection;
  connection.Open("Data Source=" + db.Path().string());
  Recordset rows;
  EXPECT_THROW(rows.Open(connection, "SELECT * FROM NoSuchQuery;"), Error);
  EXPECT_FALSE(rows.IsOpen());
  // A closed recordset reports the end instead of throwing.
  EXPECT_TRUE(rows.Eof());
  rows.Open(connection, "SELECT count(*) FROM Settings;");
  // count(*) has no declared column type, so the number is typed by its size: 0 fits in 32 bits
  // and becomes Long.
  EXPECT_EQ(rows.GetFields().Item(0).ToLong(), 0);
}

}  // namespace
}  // namespace qor::ado
