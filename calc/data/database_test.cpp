/*
 * Checks the calculation database by its return values and by the boxes it shows, since a failure
 * reaches the user as a box. Each test that opens a Database sets up the recording presenter
 * before it, because the constructor may already show boxes. The RowOperations tests share one
 * connected database and one table, and the row operations reach that connection only while a
 * CurrentCall stands.
 */
#include "data/database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/testing/table_test_support.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

using qor::ado::Variant;

namespace {

// The single box at the end belongs to the second Close, which also shows that opening the file
// and closing it the first time showed nothing.
TEST(Database, OpensTheFileBehindAConnectionStringOfTheUsualShape) {
  qor::ui::ScopedRecordingPresenter boxes;
  const qor::dbbuild::TestDatabase file;
  Database db(file.Path().string());
  EXPECT_EQ(db.ConnectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file.Path().string() + ";");
  ASSERT_NE(db.Connection(), nullptr);
  EXPECT_TRUE(db.Connection()->IsOpen());
  EXPECT_EQ(db.Close(), 1);
  EXPECT_TRUE(db.Path().empty());
  EXPECT_EQ(db.Close(), 0);  // no connection left: shown as an invalid pointer
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].caption, "COM error");
  EXPECT_EQ(boxes->Boxes()[0].text.rfind("\tCode = 80004003\n\tCode meaning = Invalid pointer\n", 0), 0u);
}

TEST(Database, AMissingFileIsShownAndNotCreated) {
  qor::ui::ScopedRecordingPresenter boxes;
  const qor::dbbuild::TestDatabase file;
  const auto missing = file.Folder() / "QOR.mde";
  Database db(missing.string());
  EXPECT_FALSE(db.Connection()->IsOpen());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(Captions(boxes->Boxes()), (std::vector<std::string>{"ADO provider error", "COM error"}));
  // The number is hexadecimal: e is 14, SQLite's SQLITE_CANTOPEN. The tab behind it keeps a longer
  // number from matching.
  EXPECT_EQ(boxes->Boxes()[0].text.rfind("\t Error number: e\t", 0), 0u);  // the engine's "cannot open"
  EXPECT_NE(boxes->Boxes()[1].text.find("Could not find file '" + missing.string() + "'."), std::string::npos);
  EXPECT_EQ(boxes->Boxes()[0].style, qor::ui::MB_OK);
}

TEST(Database, ATextFileIsRefusedAtOpen) {
  qor::ui::ScopedRecordingPresenter boxes;
  const qor::dbbuild::TestDatabase file;
  const auto text = file.Folder() / "QOR.mdb";
  std::filesystem::remove(text);
  std::ofstream(text) << "not a database\n";
  Database db(text.string());
  EXPECT_FALSE(db.Connection()->IsOpen());
  EXPECT_EQ(db.Refusal(), qor::ado::FileRefusal::NotADatabase);
  // A refusal of the file takes the place of the usual pair of boxes: one here, where a missing
  // file gives two.
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, std::filesystem::absolute(text).string() +
                                        " is not a database: its contents are not in the format of a database, or "
                                        "are damaged.");
}

// The order of the members matters: the recorder comes first to catch boxes from the opening, then
// the file, the connection to it and the table using that connection. They are destroyed in
// reverse, so the connection goes before its file.
class RowOperations : public ::testing::Test {
protected:
  RowOperations()
      : file_("INSERT INTO Frame (FrameID, name, u_value, Info) VALUES (1, 'Bert''s frame', NULL, NULL), (2, 'b', 1.5, 'x');"),
        db_(file_.Path().string()), table_(&db_, "Frame", 1, {"#FrameID", "'name", "u_value", "'Info"}) {}
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::dbbuild::TestDatabase file_;
  Database db_;
  DescribedTable table_;
};

// The fixture's database is open, but without a CurrentCall it is not the current one, so each of
// the four operations fails with one box. GetRowFields names GetNextRow in its message, hence the
// same text twice.
TEST_F(RowOperations, WithoutACallNothingIsReadOrWritten) {
  EXPECT_EQ(RecordsetOpen(table_, "SELECT 1;"), 0);
  EXPECT_EQ(GetRowFields(table_), nullptr);
  EXPECT_FALSE(GetNextRow(table_));
  EXPECT_EQ(UpdateRow("UPDATE Frame SET width = 1;"), 0);
  for (const auto& box : boxes_->Boxes()) EXPECT_EQ(box.BoxIcon(), qor::ui::Icon::Warning);
  EXPECT_EQ(Captions(boxes_->Boxes()), std::vector<std::string>(4, "Error"));
  EXPECT_EQ(Texts(boxes_->Boxes()), (std::vector<std::string>{"No connection available for RecordsetOpen", "No recordset available for GetNextRow",
                                             "No recordset available for GetNextRow", "No connection available for UpdateRow"}));
}

// RecordsetOpen already stands on the first row, so GetRowFields needs no GetNextRow before it.
// The name is found although bound in capitals, and its quote, being in a parameter, is not
// doubled.
TEST_F(RowOperations, NullFieldsReadAsEmptyTextAndAsZero) {
  CurrentCall call(db_);
  ASSERT_EQ(RecordsetOpen(table_, "SELECT FrameID, name, u_value, Info FROM Frame WHERE name = ?;", {Variant("BERT'S FRAME")}), 1);
  const qor::ado::Fields* fields = GetRowFields(table_);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(FieldAsText(*fields, 1), "Bert's frame");
  EXPECT_EQ(GetFieldValue(*fields, 2), Variant(""));
  EXPECT_DOUBLE_EQ(FieldAsDouble(*fields, 2), 0.0);
  EXPECT_EQ(FieldAsLong(*fields, 3), 0);
  EXPECT_EQ(FieldAsText(*fields, 3), "");
  EXPECT_THROW(GetFieldValue(*fields, 4), qor::ado::Error);
  EXPECT_FALSE(GetNextRow(table_));
  EXPECT_EQ(GetRowFields(table_), nullptr);
  RecordsetClose(table_);
  RecordsetClose(table_);
  EXPECT_TRUE(boxes_->Boxes().empty());
}

// The open stands on id 1 and the move goes to id 2. Reading 2 at the end shows that the refused
// SELECT 1 neither moved nor replaced the first read.
TEST_F(RowOperations, ASecondReadOfATableIsRefusedAndTheFirstKeepsItsRow) {
  CurrentCall call(db_);
  ASSERT_EQ(RecordsetOpen(table_, "SELECT FrameID FROM Frame ORDER BY FrameID;"), 1);
  ASSERT_TRUE(GetNextRow(table_));
  EXPECT_EQ(RecordsetOpen(table_, "SELECT 1;"), 0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Recordset is already open, so not available for RecordsetOpen");
  EXPECT_EQ(FieldAsLong(*GetRowFields(table_), 0), 2);
}

// A failed open must leave the table without a recordset, or the second open would be refused as
// already open.
TEST_F(RowOperations, AFailedReadIsShownAndTheNextIsTriedAfresh) {
  CurrentCall call(db_);
  EXPECT_EQ(RecordsetOpen(table_, "SELECT * FROM FrameQ;"), 0);
  EXPECT_EQ(Captions(boxes_->Boxes()), (std::vector<std::string>{"ADO provider error", "COM error"}));
  EXPECT_NE(boxes_->Boxes()[0].text.find("FrameQ"), std::string::npos);
  EXPECT_EQ(RecordsetOpen(table_, "SELECT * FROM Frame;"), 1);
  RecordsetClose(table_);
}

// The count starts at -1, so the 0 must come from UpdateRow. A result of 1 does not mean that a
// row was changed; that takes a look at the count.
TEST_F(RowOperations, AnUpdateThatMatchesNoRowStillRuns) {
  CurrentCall call(db_);
  std::int64_t changed = -1;
  EXPECT_EQ(UpdateRow("UPDATE Frame SET width = ? WHERE FrameID = ?;", {Variant(1.0), Variant(77)}, &changed), 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(UpdateRow("UPDATE Frame SET width = ? WHERE FrameID = ?;", {Variant(1.0), Variant(2)}, &changed), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(UpdateRow("UPDATE Frame SET nothing = 1;"), 0);
  EXPECT_EQ(Captions(boxes_->Boxes()), (std::vector<std::string>{"ADO provider error", "COM error"}));
}

// The code is printed in hexadecimal, and the full stop ends the meaning but not the description.
TEST(ErrorBoxes, ComErrorsShowCodeMeaningSourceAndDescription) {
  qor::ui::ScopedRecordingPresenter boxes;
  ShowComError(qor::ado::Error(qor::ado::kTypeMismatch, "Type mismatch", "qor_ado"));
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text,
            "\tCode = 80020005\n\tCode meaning = Type mismatch.\n\tSource = qor_ado\n\tDescription = Type mismatch\n");
  EXPECT_EQ(boxes->Boxes()[0].caption, "COM error");
}

}  // namespace

}  // namespace qor::calc
