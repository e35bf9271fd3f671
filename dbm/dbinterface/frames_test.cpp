/*
 * Runs the frame operations against small databases built from SQL text and compares the records,
 * the stored rows and the raised errors. The fixture opens one connection to a version 3.0.0
 * database whose four frames share a name, point to missing rows or hold a Null measure; tests
 * that need the older layout or a changed table build their own database beside it. What
 * InsertFrame stored is read back through RetrieveFrameQOR_30 or by plain SQL. New frames are made
 * with CreateObject, which depends on the fixture's registry.
 */
#include <gtest/gtest.h>

#include <any>

#include "ado/recordset.h"
#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "dbinterface/database_interface.h"
#include "test_database.h"

namespace qor::dbm {
namespace {

using automation::Raises;
using SashsetClass::Sashset;

// Frames 7 and 8 share a name in two groups, 9 points to a group, supplier and frame type that do
// not exist, and 10 has a Null U-value. The highest key is 10, so the next frame stored gets 11.
const char kQor30Frames[] =
    "INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'korvex 3.1'), (2, 'User'), (3, 'KORVEXglas');"
    "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Rahmenbau');"
    "INSERT INTO FrameTypes (FrameTypeID, FrameTypeName) VALUES (1, 'Aluminium');"
    "INSERT INTO Frame (FrameID, name, product_name, groupID, supplierID, u_value, FrameTypeID, picture, width, Info) VALUES"
    " (7, 'Alu 70', 'AluLine 70', 1, 1, 1.8, 1, x'89504E47', 0.07, 'thermally broken'),"
    " (8, 'Alu 70', NULL, 2, 1, 2.4, 1, NULL, 0.08, NULL),"
    " (9, 'Wood 68', NULL, 99, 5, 1.4, 3, NULL, 0.1, NULL),"
    " (10, 'Broken', NULL, 3, 1, NULL, 1, NULL, 0.1, NULL);";

// Members are destroyed in reverse order, so the connection goes before the database it is open
// on, and the registry, needed to create frames, outlives both.
class FramesTest : public ::testing::Test {
protected:
  FramesTest() { connection_.Open("Data Source=" + db_.Path().string()); }

  std::int64_t Rows(const std::string& sql) {
    ado::Recordset rows;
    rows.Open(connection_, sql);
    return rows.GetFields().Item(0).ToLong();
  }

  // Gives the frame valid measures and leaves supplier, frame type and picture unset, so that a
  // test sets just what it is about.
  std::shared_ptr<Sashset> NewFrame(const std::string& name, const std::string& group) {
    auto frame = automation::CreateObject<Sashset>(SashsetClass::kSashsetClassId);
    frame->SetName(name);
    frame->SetGroup(group);
    frame->SetUValue(1.6);
    frame->SetWidth(0.09);
    return frame;
  }

  automation::ScopedTestRegistry registry_{{SASHSET_LIBRARY}};
  dbbuild::TestDatabase db_{kQor30Frames};
  ado::Connection connection_;
  QOR_DatabaseInterface dbi_;
};

TEST_F(FramesTest, AVersion3FrameIsReadByIdentifierWithItsNamesLookedUp) {
  const auto frame = dbi_.RetrieveFrameQOR_30(connection_, 7, "Wood 68", "User");  // the id wins
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->FrameID(), 7);
  EXPECT_EQ(frame->Name(), "Alu 70");
  EXPECT_EQ(frame->ProductName(), "AluLine 70");
  EXPECT_EQ(frame->Group(), "korvex 3.1");
  EXPECT_EQ(frame->Supplier(), "Rahmenbau");
  EXPECT_EQ(frame->FrameType(), "Aluminium");
  EXPECT_DOUBLE_EQ(frame->UValue(), 1.8);
  EXPECT_DOUBLE_EQ(frame->Width(), 0.07);
  // The any holds the field as a Variant, not as a bare Blob, so the cast must name Variant.
  EXPECT_EQ(std::any_cast<ado::Variant>(frame->Picture()).ToBlob(), (ado::Blob{0x89, 0x50, 0x4E, 0x47}));
  EXPECT_EQ(frame->Info(), "thermally broken");

  // Its groupID 99, supplierID 5 and FrameTypeID 3 match no row: the group rule turns the missing
  // name into Unknown, while supplier and frame type stay empty.
  const auto other = dbi_.RetrieveFrameQOR_30(connection_, 9, "", "");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Group(), "Unknown");  // no Groups row
  EXPECT_EQ(other->Supplier(), "");
  EXPECT_EQ(other->FrameType(), "");
  EXPECT_EQ(other->ProductName(), "");
  EXPECT_TRUE(std::any_cast<ado::Variant>(other->Picture()).IsNull());
  EXPECT_FALSE(dbi_.RetrieveFrameQOR_30(connection_, 99, "", ""));
}

TEST_F(FramesTest, AVersion3FrameIsReadByNameAndGroup) {
  // Name comparison ignores letter case, and of frames 7 and 8 the lower key is taken.
  EXPECT_EQ(dbi_.RetrieveFrameQOR_30(connection_, 0, "alu 70", "")->FrameID(), 7);
  // The search uses the stored group User, found here as USER, but the record then reports
  // Unknown.
  const auto user = dbi_.RetrieveFrameQOR_30(connection_, -1, "Alu 70", "USER");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->FrameID(), 8);
  EXPECT_EQ(user->Group(), "Unknown");
  // Frames of this name exist, but a group that is not there must not widen the search to them.
  EXPECT_FALSE(dbi_.RetrieveFrameQOR_30(connection_, 0, "Alu 70", "No such group"));
  EXPECT_FALSE(dbi_.RetrieveFrameQOR_30(connection_, 0, "Steel", ""));
  // Neither 0 nor -1 counts as an id, so with an empty name nothing identifies a frame; the group
  // alone is not enough.
  for (const auto id : {0, -1}) {
    EXPECT_TRUE(Raises([&] { dbi_.RetrieveFrameQOR_30(connection_, id, "", "User"); },
                       {0x80040201, "Data retrieval failed.", "QOR database manager"}));
    EXPECT_TRUE(Raises([&] { dbi_.RetrieveFrameQOR_20(connection_, id, ""); },
                       {0x80040201, "Data retrieval failed.", "QOR database manager"}));
  }
  // A value that the record refuses reaches the caller from the record, named with the frame.
  EXPECT_TRUE(Raises([&] { dbi_.RetrieveFrameQOR_30(connection_, 10, "", ""); },
                     {0x80040202, "The U-value of the frame Broken is Null: This property should have a positive value.",
                      "Sashset Class"}));
}

// A frame whose U-value or width is not above 0 is refused with its name, the property and the value,
// read from either version.
TEST_F(FramesTest, ARefusedMeasureNamesTheFrameThePropertyAndTheValue) {
  struct Case {
    const char* uValue;
    const char* width;
    std::string description;
  };
  const std::string positive = ": This property should have a positive value.";
  // The U-value is set before the width, so the width cases need a valid U-value, 1.4, or the
  // U-value would be the one reported.
  const Case cases[] = {
      {"-1.5", "0.1", "The U-value of the frame Cold is -1.5" + positive},
      {"0", "0.1", "The U-value of the frame Cold is 0" + positive},
      {"1.4", "0", "The width of the frame Cold is 0" + positive},
      {"1.4", "-0.2", "The width of the frame Cold is -0.2" + positive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    connection_.Execute(std::string("INSERT INTO Frame (FrameID, name, groupID, u_value, width) VALUES (20, 'Cold', 2, ") +
                        c.uValue + ", " + c.width + ");");
    EXPECT_TRUE(Raises([&] { dbi_.RetrieveFrameQOR_30(connection_, 20, "", ""); },
                       {0x80040202, c.description, "Sashset Class"}));
    // Key 20 is used again by the next case.
    connection_.Execute("DELETE FROM Frame WHERE FrameID = 20;");

    // The same values under the version 2.0.1 layout, whose key is Frame_id, must give the same
    // words.
    const dbbuild::TestDatabase v2(std::string("INSERT INTO Frame (Frame_id, name, u_value, width) VALUES (3, 'Cold', ") +
                                       c.uValue + ", " + c.width + ");",
                                   "qordata.mdb", dbbuild::Schema::kQor201);
    ado::Connection connection;
    connection.Open("Data Source=" + v2.Path().string());
    EXPECT_TRUE(Raises([&] { dbi_.RetrieveFrameQOR_20(connection, 3, ""); }, {0x80040202, c.description, "Sashset Class"}));
  }
  // A frame without a name is named by its row.
  connection_.Execute("INSERT INTO Frame (FrameID, name, groupID, u_value, width) VALUES (21, NULL, 2, -1, 0.1);");
  EXPECT_TRUE(Raises([&] { dbi_.RetrieveFrameQOR_30(connection_, 21, "", ""); },
                     {0x80040202, "The U-value of the Frame row of FrameID 21 and name Null is -1" + positive,
                      "Sashset Class"}));
}

TEST_F(FramesTest, AVersion2FrameHasNoGroupSupplierOrProductName) {
  // Two frames of one name, so that the search by name shows that the lowest Frame_id wins.
  const dbbuild::TestDatabase v2(
      "INSERT INTO Frame (Frame_id, name, u_value, width, material_type, picture, Info) VALUES"
      " (3, 'PVC 5', 1.3, 0.12, 'PVC', NULL, 'five chambers'), (4, 'PVC 5', 1.1, 0.12, 'PVC', NULL, NULL);",
      "qordata.mdb", dbbuild::Schema::kQor201);
  ado::Connection connection;
  connection.Open("Data Source=" + v2.Path().string());
  const auto frame = dbi_.RetrieveFrameQOR_20(connection, 0, "pvc 5");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->FrameID(), 3);
  EXPECT_EQ(frame->Name(), "PVC 5");
  EXPECT_EQ(frame->Group(), "Unknown");
  EXPECT_EQ(frame->Supplier(), "Unknown");
  EXPECT_EQ(frame->ProductName(), "");
  EXPECT_EQ(frame->FrameType(), "PVC");
  EXPECT_DOUBLE_EQ(frame->UValue(), 1.3);
  EXPECT_EQ(frame->Info(), "five chambers");
  EXPECT_EQ(dbi_.RetrieveFrameQOR_20(connection, 4, "other")->FrameID(), 4);
  EXPECT_FALSE(dbi_.RetrieveFrameQOR_20(connection, 5, ""));
}

TEST_F(FramesTest, InsertFrameStoresEveryPropertyWithUnknownForEmptyNames) {
  // The apostrophe would end a text literal if the name were pasted into the SQL instead of bound.
  const auto frame = NewFrame("O'Hara 80", "");
  frame->SetProductName("O'Hara Premium");
  frame->SetInfo("triple gasket");
  frame->SetPicture(ado::Variant(ado::Blob{1, 2, 3}));
  dbi_.InsertFrame(*frame, connection_);
  EXPECT_EQ(frame->FrameID(), 11);
  EXPECT_EQ(frame->Group(), "Unknown");
  EXPECT_EQ(frame->Supplier(), "Unknown");
  EXPECT_EQ(frame->FrameType(), "Unknown");
  const auto stored = dbi_.RetrieveFrameQOR_30(connection_, 11, "", "");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Name(), "O'Hara 80");
  EXPECT_EQ(stored->ProductName(), "O'Hara Premium");
  EXPECT_EQ(stored->Supplier(), "Unknown");
  EXPECT_EQ(stored->FrameType(), "Unknown");
  EXPECT_DOUBLE_EQ(stored->UValue(), 1.6);
  EXPECT_DOUBLE_EQ(stored->Width(), 0.09);
  EXPECT_EQ(stored->Info(), "triple gasket");
  EXPECT_EQ(std::any_cast<ado::Variant>(stored->Picture()).ToBlob(), (ado::Blob{1, 2, 3}));
  EXPECT_EQ(Rows("SELECT count(*) FROM Groups WHERE GroupName = 'Unknown';"), 1);

  // A Null Variant is a value of its own, different from an empty any, and is stored as Null too.
  // The group exists, so its key 1 is reused.
  const auto nullPicture = NewFrame("Plain", "korvex 3.1");
  nullPicture->SetPicture(ado::Variant());
  dbi_.InsertFrame(*nullPicture, connection_);
  EXPECT_EQ(Rows("SELECT count(*) FROM Frame WHERE name = 'Plain' AND picture IS NULL AND groupID = 1;"), 1);
}

TEST_F(FramesTest, ANameThatItsGroupHasIsRefusedWhateverTheLetterCase) {
  const std::int64_t before = Rows("SELECT count(*) FROM Frame;");
  const auto duplicate = NewFrame("ALU 70", "KORVEX 3.1");
  // A supplier that the table lacks would show up in the count below if names were added before
  // the duplicate was found.
  duplicate->SetSupplier("A new supplier");
  EXPECT_TRUE(Raises([&] { dbi_.InsertFrame(*duplicate, connection_); },
                     {0x80040204, "This record already exists.", "QOR database manager"}));
  EXPECT_EQ(duplicate->FrameID(), 0);
  // The row with the same name and group holds a value that no record accepts: still a duplicate.
  EXPECT_TRUE(Raises([&] { dbi_.InsertFrame(*NewFrame("broken", "korvexglas"), connection_); },
                     {0x80040204, "This record already exists.", "QOR database manager"}));
  EXPECT_EQ(Rows("SELECT count(*) FROM Frame;"), before);
  EXPECT_EQ(Rows("SELECT count(*) FROM Suppliers;"), 1);

  dbi_.InsertFrame(*NewFrame("Alu 70", "korvexglas"), connection_);  // the same name in another group
  EXPECT_EQ(Rows("SELECT count(*) FROM Frame;"), before + 1);
}

TEST_F(FramesTest, AFrameWithoutANameIsRefusedAndTheRecordIsLeftAlone) {
  // Group and supplier are left empty because defaults set before the name check would make them
  // read Unknown afterwards.
  const auto frame = NewFrame("", "");
  EXPECT_TRUE(Raises([&] { dbi_.InsertFrame(*frame, connection_); },
                     {0x80040201, "A frame without a name cannot be stored.", "QOR database manager"}));
  EXPECT_EQ(frame->Group(), "");
  EXPECT_EQ(frame->Supplier(), "");
}

TEST_F(FramesTest, AFailedInsertLeavesNoNameBehind) {
  // The trigger fails the Frame row itself, after the new group, supplier and frame type were
  // added in the same transaction; the counts of 3, 1 and 1 below are those of the fixture, so the
  // names went with it.
  connection_.Execute("CREATE TRIGGER no_frames BEFORE INSERT ON Frame BEGIN SELECT RAISE(ABORT, 'no more frames'); END;");
  const auto frame = NewFrame("Steel 50", "Steelworks");
  frame->SetSupplier("Stahl AG");
  frame->SetFrameType("Steel");
  EXPECT_THROW(dbi_.InsertFrame(*frame, connection_), ado::Error);
  EXPECT_EQ(frame->FrameID(), 0);
  EXPECT_EQ(Rows("SELECT count(*) FROM Groups;"), 3);
  EXPECT_EQ(Rows("SELECT count(*) FROM Suppliers;"), 1);
  EXPECT_EQ(Rows("SELECT count(*) FROM FrameTypes;"), 1);
}

TEST_F(FramesTest, ADatabaseWhoseFramesHaveNoProductNameStillTakesNewFrames) {
  // SQLite refuses to drop a column that a view uses, so the view goes first.
  const dbbuild::TestDatabase older("DROP VIEW qryFrameImport; ALTER TABLE Frame DROP COLUMN product_name;");
  ado::Connection connection;
  connection.Open("Data Source=" + older.Path().string());
  const auto frame = NewFrame("Alu 70", "User");
  frame->SetProductName("AluLine 70");
  dbi_.InsertFrame(*frame, connection);
  ado::Recordset rows;
  rows.Open(connection, "SELECT FrameID, name, u_value FROM Frame;");
  EXPECT_EQ(rows.GetFields().Item("FrameID").ToLong(), frame->FrameID());
  EXPECT_EQ(rows.GetFields().Item("name").ToText(), "Alu 70");
  EXPECT_DOUBLE_EQ(rows.GetFields().Item("u_value").ToDouble(), 1.6);
}

TEST_F(FramesTest, FramesOfBothVersionsArePastedWithTheirGroupRule) {
  const dbbuild::TestDatabase v2("INSERT INTO Frame (Frame_id, name, u_value, width, material_type) VALUES (3, 'PVC 5', 1.3, 0.12, 'PVC');",
                                 "qordata.mdb", dbbuild::Schema::kQor201);
  ado::Connection source;
  source.Open("Data Source=" + v2.Path().string());
  const dbbuild::TestDatabase target;
  ado::Connection connection;
  connection.Open("Data Source=" + target.Path().string());

  const auto old = dbi_.RetrieveFrameQOR_20(source, 3, "");
  dbi_.InsertFrame(*old, connection);
  // Both frames are named Alu 70 but do not clash: 7 keeps the group korvex 3.1, and 8 has lost
  // User for Unknown on reading.
  for (const std::int32_t id : {7, 8}) dbi_.InsertFrame(*dbi_.RetrieveFrameQOR_30(connection_, id, "", ""), connection);

  ado::Recordset rows;
  rows.Open(connection, "SELECT name, GroupName, SupplierName, FrameTypeName FROM qryFrameImport;");
  std::vector<std::string> pasted;
  for (; !rows.Eof(); rows.MoveNext()) {
    std::string row;
    for (int i = 0; i < 4; ++i) row += rows.GetFields().Item(i).ToText() + "|";
    pasted.push_back(row);
  }
  // The frame of version 2.0.1 has its type, PVC, from material_type; the read gave it Unknown for
  // group and supplier.
  EXPECT_EQ(pasted, (std::vector<std::string>{"PVC 5|Unknown|Unknown|PVC|", "Alu 70|korvex 3.1|Rahmenbau|Aluminium|",
                                              "Alu 70|Unknown|Rahmenbau|Aluminium|"}));
}

TEST_F(FramesTest, AValueThatCannotBeConvertedNamesTheColumnAndTheRow) {
  struct Case {
    dbbuild::Schema schema;
    const char* rows;
    std::uint32_t code;
    const char* description;
  };
  // 3e9 is more than 2147483647, the largest 32-bit signed number, so it overflows. The Null
  // supplier name is reported with the Suppliers row, since it is the lookup that fails and not
  // the Frame row.
  const Case cases[] = {
      {dbbuild::Schema::kQor300, "UPDATE Frame SET width = '70 mm' WHERE FrameID = 7;", ado::kTypeMismatch,
       "Type mismatch in column width ('70 mm') of the Frame row of FrameID 7 and name 'Alu 70'"},
      {dbbuild::Schema::kQor300, "UPDATE Frame SET FrameTypeID = 3e9 WHERE FrameID = 7;", ado::kOverflow,
       "Overflow in column FrameTypeID (3000000000) of the Frame row of FrameID 7 and name 'Alu 70'"},
      {dbbuild::Schema::kQor300, "UPDATE Suppliers SET SupplierName = NULL;", ado::kInvalidUseOfNull,
       "Invalid use of Null in column SupplierName (Null) of the Suppliers row of SupplierID 1"},
      {dbbuild::Schema::kQor201,
       "INSERT INTO Frame (Frame_id, name, u_value, width, material_type) VALUES (7, 'PVC 5', 'low', 0.12, 'PVC');",
       ado::kTypeMismatch, "Type mismatch in column u_value ('low') of the Frame row of Frame_id 7 and name 'PVC 5'"},
  };
  for (const Case& c : cases) {
    const bool version3 = c.schema == dbbuild::Schema::kQor300;
    // A version 3 case changes the fixture's rows; a version 2 case brings its own row 7. A new
    // database for each case keeps one bad value from hiding the next.
    const dbbuild::TestDatabase db(version3 ? std::string(kQor30Frames) + c.rows : c.rows, "qordata.mdb", c.schema);
    ado::Connection connection;
    connection.Open("Data Source=" + db.Path().string());
    try {
      if (version3) {
        dbi_.RetrieveFrameQOR_30(connection, 7, "", "");
      } else {
        dbi_.RetrieveFrameQOR_20(connection, 7, "");
      }
      ADD_FAILURE() << c.rows << ": read";
    } catch (const ado::Error& error) {
      EXPECT_EQ(error.Code(), c.code) << c.rows;
      EXPECT_EQ(error.Description(), c.description) << c.rows;
    }
  }
}

}  // namespace
}  // namespace qor::dbm
