/*
 * Checks the table writer through the recordsets that use it: keys shown before a row is stored,
 * writes that are refused, and batches stored as a whole. The fixture gives each test a new
 * database with groups 1 and 2 and an open connection. Count and the second recordsets query the
 * tables themselves, so they tell what was really stored from what a recordset merely holds as
 * pending.
 */
#include "ado/table_writer.h"

#include <gtest/gtest.h>

#include "ado/recordset.h"
#include "test_database.h"

namespace qor::ado {
namespace {

class TableWriterTest : public ::testing::Test {
protected:
  TableWriterTest() : db_("INSERT INTO Groups (GroupName) VALUES ('a'), ('b');") {
    connection_.Open("Data Source=" + db_.Path().string());
  }

  std::int64_t Count(const std::string& table) {
    Recordset rows;
    rows.Open(connection_, "SELECT count(*) FROM " + table + ";");
    return rows.GetFields().Item(0).ToLong();
  }

  // Declared before the connection, so that the connection is destroyed first and no longer uses
  // the database when that goes.
  dbbuild::TestDatabase db_;
  Connection connection_;
};

TEST_F(TableWriterTest, ANewRowShowsItsAutoNumberBeforeItIsStored) {
  // The highest rowid is now 1 while the sequence still says 2, so the next key must come from the
  // sequence: 3, not 2.
  connection_.Execute("DELETE FROM Groups WHERE GroupID = 2;");  // AUTOINCREMENT keys are never reused
  Recordset frames;
  frames.OpenTable(connection_, "Frame", CursorType::Dynamic, LockType::Optimistic);
  frames.AddNew();
  const std::int32_t key = frames.GetFields().Item("FrameID").ToLong();
  EXPECT_EQ(key, 1);
  // The quote and the SQL in this text must come back unchanged below, which holds because values
  // are bound and not put into the statement.
  frames.SetField("name", Variant("O'Brien; DROP TABLE Frame"));
  frames.SetField("groupID", Variant(7));
  // A column not yet written reads as null until Update stores the row and its defaults are read
  // back.
  EXPECT_TRUE(frames.GetFields().Item("u_value").IsNull());
  frames.Update();
  EXPECT_EQ(frames.GetFields().Item("FrameID").ToLong(), key);
  EXPECT_EQ(frames.GetFields().Item("u_value").ToDouble(), 0.0);  // the table's default, read back
  frames.Close();

  Recordset groups;
  groups.OpenTable(connection_, "Groups", CursorType::Dynamic, LockType::Optimistic);
  groups.AddNew();
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 3);
  groups.AddNew();  // ends the first row's edit, which stores it
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 4);
  groups.CancelUpdate();
  // Cancelling drops row 4 and returns to the row stored just before.
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 3);

  Recordset stored;
  stored.Open(connection_, "SELECT FrameID, name, groupID FROM Frame;");
  EXPECT_EQ(stored.GetFields().Item("name").ToText(), "O'Brien; DROP TABLE Frame");
  EXPECT_EQ(stored.GetFields().Item("groupID").ToLong(), 7);
  // Group 1 and the new group 3; the deleted 2 and the cancelled 4 do not count.
  EXPECT_EQ(Count("Groups"), 2);
}

TEST_F(TableWriterTest, WritesOutsideANewRowOfAWritableRecordsetAreRefused) {
  Recordset groups;
  groups.OpenTable(connection_, "Groups", CursorType::Keyset, LockType::Optimistic);
  EXPECT_THROW(groups.SetField("GroupName", Variant("x")), Error);  // a stored row
  groups.AddNew();
  // The engine assigns this column, so a caller may not set it, even in a new row.
  EXPECT_THROW(groups.SetField("GroupID", Variant(99)), Error);
  EXPECT_THROW(groups.SetField("NoSuchField", Variant(1)), Error);
  EXPECT_THROW(groups.Delete(), Error);  // not stored yet
  groups.CancelUpdate();
  groups.Update();  // nothing pending: nothing written
  // Cancelling with nothing pending must do no harm either.
  groups.CancelUpdate();
  groups.Close();
  EXPECT_EQ(Count("Groups"), 2);

  Recordset readOnly;
  readOnly.OpenTable(connection_, "Groups", CursorType::Static, LockType::ReadOnly);
  // The unary plus turns each lambda into a plain function pointer, giving the list one element
  // type. The error is caught by hand because its code is checked too.
  for (const auto& write : {+[](Recordset& r) { r.AddNew(); }, +[](Recordset& r) { r.Delete(); },
                            +[](Recordset& r) { r.UpdateBatch(); }}) {
    try {
      write(readOnly);
      FAIL();
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), kNotSupported);
    }
  }
}

TEST_F(TableWriterTest, ABatchIsStoredWholeOrNotAtAll) {
  Recordset layers;
  layers.OpenTable(connection_, "Layer", CursorType::Static, LockType::BatchOptimistic);
  for (int id = 1; id <= 3; ++id) {
    layers.AddNew();
    layers.SetField("Transparent_system_id", Variant(1));
    if (id != 3) layers.SetField("Layer_id", Variant(id));  // the third row breaks NOT NULL
    layers.SetField("type", Variant("Pane"));
    layers.Update();
  }
  // In a batch recordset Update merely ends the edit: three rows are held and none is in the
  // table.
  EXPECT_EQ(layers.RecordCount(), 3);
  EXPECT_EQ(Count("Layer"), 0);
  EXPECT_THROW(layers.UpdateBatch(), Error);
  // The first two rows were valid, so finding none of them shows that the failed batch was undone
  // as a whole.
  EXPECT_EQ(Count("Layer"), 0);
  EXPECT_THROW(layers.Delete(), Error);  // deletes go through optimistic recordsets
  layers.CancelBatch();
  EXPECT_EQ(layers.RecordCount(), 0);

  layers.AddNew();
  layers.SetField("Transparent_system_id", Variant(1));
  layers.SetField("Layer_id", Variant(1));
  // Ends the edit of the first row without an Update, and UpdateBatch below does the same for the
  // second.
  layers.AddNew();
  layers.SetField("Transparent_system_id", Variant(1));
  layers.SetField("Layer_id", Variant(2));
  layers.UpdateBatch();
  layers.Close();
  Recordset stored;
  stored.Open(connection_, "SELECT Layer_id, type, Gas_mix_id FROM Layer ORDER BY Layer_id;", {}, CursorType::Static);
  ASSERT_EQ(stored.RecordCount(), 2);
  EXPECT_TRUE(stored.GetFields().Item("type").IsNull());
  EXPECT_EQ(stored.GetFields().Item("Gas_mix_id").ToLong(), 0);  // a default
}

TEST_F(TableWriterTest, RowsOfOneBatchGetConsecutiveKeys) {
  Recordset groups;
  groups.OpenTable(connection_, "Groups", CursorType::Static, LockType::BatchOptimistic);
  for (const char* name : {"c", "d", "e"}) {
    groups.AddNew();
    groups.SetField("GroupName", Variant(name));
  }
  // The table's highest key is 2, and c and d are pending with 3 and 4, so e gets max(2, 4) + 1 =
  // 5.
  EXPECT_EQ(groups.GetFields().Item("GroupID").ToLong(), 5);
  groups.UpdateBatch();
  groups.MoveFirst();
  std::vector<std::string> names;
  for (; !groups.Eof(); groups.MoveNext()) {
    names.push_back(groups.GetFields().Item("GroupID").ToText() + groups.GetFields().Item("GroupName").ToText());
  }
  // Each entry is the key followed by the name, so the keys shown while pending are checked
  // against the rows they were stored with.
  EXPECT_EQ(names, (std::vector<std::string>{"1a", "2b", "3c", "4d", "5e"}));
}

}  // namespace
}  // namespace qor::ado
