/*
 * Checks that the database object of a call creates its tables without a box, that it still exists
 * when its file cannot be opened, that a lookup given no table says so, and that a slot owns the
 * table placed in it. Boxes go to a recording presenter, which is set up before the object under
 * test so that what its constructor shows is recorded too.
 */
#include "entry/qor_db.h"

#include <gtest/gtest.h>

#include "data/testing/table_test_support.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

TEST(QorDB, EveryTableIsCreatedWithoutABox) {
  qor::ui::ScopedRecordingPresenter boxes;
  const qor::dbbuild::TestDatabase file;
  QorDB db(file.Path().string());
  EXPECT_TRUE(db.TransparentSystems());
  EXPECT_TRUE(db.GasMixes());
  EXPECT_TRUE(db.Environments());
  EXPECT_TRUE(db.Frames());
  EXPECT_TRUE(db.WindowSystems());
  EXPECT_TRUE(db.Panes());
  EXPECT_TRUE(db.Shadings());
  EXPECT_TRUE(db.PaneAngleData() && db.PaneSpectralData() && db.ShadingAngleData() && db.ShadingSpectralData());
  EXPECT_TRUE(db.Layers());
  EXPECT_STREQ(db.PaneAngleData().ClassName(), "Data_record_intTable");
  EXPECT_STREQ(db.ShadingSpectralData().ClassName(), "Data_record_shadingTable");
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST(QorDB, AnObjectWhoseFileCannotBeOpenedStillExists) {
  qor::ui::ScopedRecordingPresenter boxes;
  const qor::dbbuild::TestDatabase file;
  QorDB db((file.Folder() / "missing.mdb").string());
  // The constructor has already created the tables once, so this second run replaces them. It
  // gives 1 without an open connection because creating a table reads nothing.
  EXPECT_EQ(db.CreateTables(), 1);
  EXPECT_FALSE(db.Connection()->IsOpen());
  EXPECT_EQ(boxes->Boxes().size(), 2u);
}

TEST(QorDB, LookupsGivenAMissingTableSayItIsNotAvailable) {
  qor::ui::ScopedRecordingPresenter boxes;
  EXPECT_FALSE(TableAvailable(nullptr, "GasTable"));
  DescribedTable some(nullptr, "Gas_mixQ", 1, {"#Gas_mix_id"});
  EXPECT_TRUE(TableAvailable(&some, "GasTable"));
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "GasTable not available");
  EXPECT_EQ(boxes->Boxes()[0].caption, "Error");
}

// A table placed in a slot is owned by the database object and deleted with it.
class CountedTable : public Table {
public:
  explicit CountedTable(Database* owner, int& alive) : Table(owner, "Counted"), alive_(alive) { ++alive_; }
  ~CountedTable() override { --alive_; }

private:
  int& alive_;
};

TEST(TableSlot, OwnsItsTableUntilReset) {
  int alive = 0;
  TableSlot<CountedTable> slot("CountedTable");
  ASSERT_TRUE(slot.Create(nullptr, alive));
  EXPECT_EQ(alive, 1);
  EXPECT_NE(slot.Required(), nullptr);
  // Create builds the new table before it lets go of the old one: alive goes from 1 to 2 and back
  // to 1 when the slot's owning pointer takes the new table.
  ASSERT_TRUE(slot.Create(nullptr, alive));  // a new table replaces the old one
  EXPECT_EQ(alive, 1);
  slot.Reset();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(slot.get(), nullptr);
}

}  // namespace

}  // namespace qor::calc
