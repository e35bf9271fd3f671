/*
 * Deletes panes, shadings and frames from a small test database and counts the rows left in each
 * table. The tests cover a complete delete, an identifier that is not there, and a delete stopped
 * half way by a trigger. In the last two, a summary of row counts taken beforehand must come out
 * the same afterwards.
 */
#include <gtest/gtest.h>

#include "ado/recordset.h"
#include "automation/expect_error.h"
#include "dbinterface/database_interface.h"
#include "test_database.h"

namespace qor::dbm {
namespace {

using automation::Raises;

// Panes 1 (three angles with spectral rows, two directions at 30 degrees) and 2 (no rows of its
// own), shadings 5 and 6 with angle and spectral rows, frames 3 and 4.
const char kRecords[] =
    "INSERT INTO Pane (PaneID, name) VALUES (1, 'float'), (2, 'bare'), (7, 'other');"
    "INSERT INTO Pane_integrated_data (PaneID, angle) VALUES (1, 0), (1, 30), (1, 60), (7, 0);"
    "INSERT INTO Pane_spectral_data (PaneID, angle, direction, wavelength) VALUES"
    " (1, 0, 0, 300), (1, 0, 0, 310), (1, 30, 1, 300), (1, 30, 2, 300), (1, 60, 0, 300), (7, 0, 0, 300);"
    "INSERT INTO Shading (Shading_id, name) VALUES (5, 'venetian'), (6, 'roller');"
    "WITH RECURSIVE a(x) AS (SELECT -90 UNION ALL SELECT x + 10 FROM a WHERE x < 90)"
    " INSERT INTO Shading_integrated_data_temp (Shading_id, angle) SELECT s, x FROM a, (SELECT 5 AS s UNION SELECT 6);"
    "INSERT INTO Shading_integrated_data_temp (Shading_id, angle) VALUES (5, 1000), (6, 1000);"
    "INSERT INTO Shading_spectral_data (Shading_ID, wavelength) VALUES (5, 300), (5, 400), (6, 300);"
    "INSERT INTO Frame (FrameID, name) VALUES (3, 'Alu'), (4, 'Wood');";

// Each test gets its own database, filled from kRecords, so deletes in one test do not reach
// another.
class RecordDeletesTest : public ::testing::Test {
protected:
  RecordDeletesTest() { connection_.Open("Data Source=" + db_.Path().string()); }

  // The default condition "1" is true for every row, so a call without a condition counts the
  // whole table.
  std::int64_t Rows(const std::string& table, const std::string& where = "1") {
    ado::Recordset rows;
    rows.Open(connection_, "SELECT count(*) FROM " + table + " WHERE " + where + ";");
    return rows.GetFields().Item(0).ToLong();
  }

  // Every row of the database, table by table.
  std::string Everything() {
    // The text holds row counts, not contents. For the untouched records it begins "Pane=3
    // Pane_integrated_data=4".
    std::string all;
    for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data", "Shading",
                              "Shading_integrated_data_temp", "Shading_spectral_data", "Frame"}) {
      all += std::string(table) + "=" + std::to_string(Rows(table)) + " ";
    }
    return all;
  }

  // The database is declared before the connection: the constructor needs its path, and members
  // are destroyed in reverse order, so the connection goes first.
  dbbuild::TestDatabase db_{kRecords};
  ado::Connection connection_;
  QOR_DatabaseInterface dbi_;
};

TEST_F(RecordDeletesTest, APaneGoesWithAllItsAngleAndSpectralRows) {
  dbi_.DeleteGlazing(1, connection_);
  // Counts cannot be negative, so a sum of 0 means that each of the three tables has lost the
  // pane's rows.
  EXPECT_EQ(Rows("Pane", "PaneID = 1") + Rows("Pane_integrated_data", "PaneID = 1") + Rows("Pane_spectral_data", "PaneID = 1"), 0);
  EXPECT_EQ(Rows("Pane"), 2);
  // Pane 7 is the bystander: its one angle row and one spectral row must survive, which shows that
  // the deletes are filtered by identifier.
  EXPECT_EQ(Rows("Pane_integrated_data", "PaneID = 7") + Rows("Pane_spectral_data", "PaneID = 7"), 2);
  dbi_.DeleteGlazing(2, connection_);  // a pane without rows of its own
  EXPECT_EQ(Rows("Pane"), 1);
}

TEST_F(RecordDeletesTest, AShadingGoesWithItsAngleAndSpectralRowsAndAFrameAlone) {
  dbi_.DeleteShading(5, connection_);
  EXPECT_EQ(Rows("Shading", "Shading_id = 5") + Rows("Shading_integrated_data_temp", "Shading_id = 5") +
                Rows("Shading_spectral_data", "Shading_ID = 5"),
            0);
  // The angles from -90 to 90 in steps of 10 are 19 rows, and the row with angle 1000 makes 20.
  EXPECT_EQ(Rows("Shading_integrated_data_temp", "Shading_id = 6"), 20);
  EXPECT_EQ(Rows("Shading_spectral_data", "Shading_ID = 6"), 1);
  // A frame has no dependent tables, so only its own row goes.
  dbi_.DeleteFrame(4, connection_);
  EXPECT_EQ(Rows("Frame"), 1);
}

TEST_F(RecordDeletesTest, ARecordThatIsNotThereIsReportedAndNothingIsDeleted) {
  struct Case {
    void (QOR_DatabaseInterface::*remove)(std::int32_t, ado::Connection&);
    std::int32_t id;
    const char* description;
  };
  // The first two identifiers exist in another table: 5 is a shading and 1 is a pane. A lookup in
  // the wrong table would find them and delete something.
  const Case cases[] = {
      {&QOR_DatabaseInterface::DeleteGlazing, 5, "Pane could not be found!"},
      {&QOR_DatabaseInterface::DeleteShading, 1, "Shading could not be found!"},
      {&QOR_DatabaseInterface::DeleteFrame, 0, "Frame could not be found!"},
  };
  const std::string before = Everything();
  for (const Case& c : cases) {
    EXPECT_TRUE(Raises([&] { (dbi_.*c.remove)(c.id, connection_); }, {0x80040208, c.description, "QOR database manager"}));
  }
  EXPECT_EQ(Everything(), before);
  // The same identifier works once and is reported as missing the second time.
  dbi_.DeleteFrame(3, connection_);
  EXPECT_TRUE(Raises([&] { dbi_.DeleteFrame(3, connection_); }, {0x80040208, "Frame could not be found!", "QOR database manager"}));
}

// Each trigger fires after other rows are already gone. The one on Pane stops the last step, when
// the angle and spectral rows have been deleted; the one on Pane_spectral_data comes after the
// pane's three angle rows. Equal counts afterwards therefore require a rollback of the whole
// transaction.
TEST_F(RecordDeletesTest, ADeleteThatFailsHalfWayLeavesTheRecordWhole) {
  const std::pair<const char*, bool> triggers[] = {  // the trigger, and whether it stands in a pane's way
      {"CREATE TRIGGER keep BEFORE DELETE ON Pane BEGIN SELECT RAISE(ABORT, 'pane is referenced'); END;", true},
      {"CREATE TRIGGER keep BEFORE DELETE ON Pane_spectral_data WHEN OLD.angle = 30 BEGIN SELECT RAISE(ABORT, 'busy'); END;", true},
      {"CREATE TRIGGER keep BEFORE DELETE ON Shading BEGIN SELECT RAISE(ABORT, 'shading is referenced'); END;", false},
      {"CREATE TRIGGER keep BEFORE DELETE ON Shading_spectral_data WHEN OLD.wavelength = 400 BEGIN SELECT RAISE(ABORT, 'busy'); END;",
       false},
  };
  const std::string before = Everything();
  for (const auto& [trigger, pane] : triggers) {
    connection_.Execute(trigger);
    EXPECT_THROW(pane ? dbi_.DeleteGlazing(1, connection_) : dbi_.DeleteShading(5, connection_), ado::Error) << trigger;
    EXPECT_EQ(Everything(), before) << trigger;
    // The triggers share the name keep, so each must be dropped before the next can be created.
    connection_.Execute("DROP TRIGGER keep;");
  }
  // The failed attempts must leave nothing behind that blocks a later delete on the same
  // connection.
  dbi_.DeleteGlazing(1, connection_);  // once nothing stands in the way
  dbi_.DeleteShading(5, connection_);
  EXPECT_EQ(Rows("Pane_spectral_data", "PaneID = 1") + Rows("Shading_integrated_data_temp", "Shading_id = 5"), 0);
}

}  // namespace
}  // namespace qor::dbm
