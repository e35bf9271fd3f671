/*
 * Runs the delete command of the main window against real database files and checks what is left
 * in them, together with the grid, the status bar and the boxes shown. The fixture opens a
 * database of six panes; a test then highlights rows, queues the answers to the expected boxes and
 * triggers the menu action. The answers must be queued first, because the boxes come up while the
 * trigger is still running. Table contents are read back through a connection of the test's own,
 * so the checks see what the file holds rather than what the window believes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include <filesystem>
#include <memory>
#include <string>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "dbinterface/testing/unwritable_database.h"
#include "test_database.h"
#include "testing/exclusive_hold.h"
#include "testing/product_fixtures.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;
using dbbuild::Schema;
using dbbuild::TestDatabase;

constexpr char kNotAllowed[] = "This datasource does not allow deleting any records.";
constexpr char kConfirmation[] = "Are you sure you want to remove these records? This action cannot be undone.";

// Panes 1 to 6 of the Qor 3.0.0 fixture, each with an angle row and a spectral row.
const std::string kPaneRows = std::string(testing::kQor300Rows) +
                              "INSERT INTO Pane_integrated_data (PaneID, angle) SELECT PaneID, 0 FROM Pane;"
                              "INSERT INTO Pane_spectral_data (PaneID, angle, wavelength) SELECT PaneID, 0, 500 FROM Pane;";

class DeleteTest : public testing::MainWindowTest {
protected:
  // The tests that select rows without first clicking a node rely on this open leaving the panes
  // on show, since the command refuses a selection whose node is not the current one.
  DeleteTest() {
    window_->show();
    OpenThrough("mnuFileOpenQORDatabase", database_.Path());
    panes_ = MainModule::AllDataSources->Item(1)->DataSources().Item(1);
  }

  // Rows count from 1 below a heading row, so row n is pane n as long as all six panes are there.
  void Select(int first, int last) {
    Grid().Select(first, 0, last, 0);
    window_->SelectGridRows();
  }
  void Delete() { Find<QAction>("mnuEditDelete")->trigger(); }
  std::string Ids(const std::string& table) const { return IdsIn(database_.Path(), table); }
  // The inner query sorts before the identifiers are joined, which gives a text like "1,5,6". Over
  // a table without rows group_concat yields NULL, returned here as an empty string.
  static std::string IdsIn(const std::filesystem::path& database, const std::string& table) {
    ado::Connection connection;
    connection.OpenFile(database.string(), "");
    ado::Recordset rows;
    rows.Open(connection, "SELECT group_concat(PaneID) FROM (SELECT PaneID FROM " + table + " ORDER BY PaneID)");
    return rows.GetFields().Item(0).IsNull() ? "" : rows.GetFields().Item(0).ToText();
  }
  void Execute(const std::string& sql) const {
    ado::Connection connection;
    connection.OpenFile(database_.Path().string(), "");
    connection.Execute(sql);
  }
  QString Status() const { return Find<QLabel>("sbStatusBarPanel1")->text(); }

  TestDatabase database_{kPaneRows, "qordata.mdb"};
  std::shared_ptr<datasource> panes_;
};

TEST_F(DeleteTest, TheSelectedPanesGoWithAllTheirRowsAndTheGridIsShownAgain) {
  Select(2, 4);
  prompts_->AnswerBox(ui::IDYES, kConfirmation);
  Delete();
  EXPECT_EQ(prompts_->Boxes()[0].style, ui::MB_YESNOCANCEL);
  // The confirmation carries kProgramTitle, while the refusal of a datasource carries
  // kProductName; the two captions differ in case only.
  EXPECT_EQ(prompts_->Boxes()[0].caption, "QOR Database Manager");
  for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data"}) EXPECT_EQ(Ids(table), "1,5,6") << table;
  // The heading row and the panes 1, 5 and 6.
  EXPECT_EQ(Grid().Rows(), 4);
  EXPECT_FALSE(window_->Selection.HasRecords());
  EXPECT_FALSE(Find<QAction>("mnuEditDelete")->isEnabled());
  EXPECT_EQ(Status(), "Ready: 3 of 3 records deleted.");
  EXPECT_FALSE(window_->TaskRunning());
}

// Another program holds the database with an exclusive lock: each record and the grid shown again
// name it as held, and nothing is deleted.
TEST_F(DeleteTest, ADatabaseHeldByAnotherProgramIsNamedForEachRecordAndNothingIsDeleted) {
  Select(2, 3);
  // Set on the window's own connection, so that each attempt on the held database gives up after
  // this wait.
  panes_->ADOConnection->SetBusyTimeout(testing::kHeldWaitMs);
  testing::ExclusiveHold other(database_.Path());
  const std::string held = testing::HeldText(database_.Path());
  prompts_->AnswerBox(ui::IDYES, kConfirmation)
      .AnswerBox(ui::IDIGNORE, "The record 2 could not be deleted: " + held)
      .AnswerBox(ui::IDIGNORE, "The record 3 could not be deleted: " + held)
      .AnswerBox(ui::IDOK, "An unexpected error occured: " + held);
  Delete();
  // The lock must go before the check, whose new connection could not read the database either.
  other.Release();
  EXPECT_EQ(Ids("Pane"), "1,2,3,4,5,6");
  EXPECT_EQ(Status(), "Ready: 0 of 2 records deleted.");
}

// A database whose file is read-only, or whose folder is, where the log beside it must be made: one
// box names it with its path and the cause, and the delete ends there with nothing deleted.
TEST_F(DeleteTest, ADatabaseThatCannotBeWrittenIsNamedOnceWithItsPathAndTheCauseAndNothingIsDeleted) {
  for (const testing::Unwritable what : {testing::Unwritable::File, testing::Unwritable::Folder}) {
    SCOPED_TRACE(what == testing::Unwritable::File ? "read-only file" : "read-only folder");
    const TestDatabase database(kPaneRows, "qordata.mdb");
    // The prompter keeps its boxes over both passes of the loop, so each pass counts from here:
    // two more, the confirmation and the refusal.
    const std::size_t boxesBefore = prompts_->Boxes().size();
    const std::string refusal = testing::UnwritableText(database.Path(), what, "deleted from");
    {
      testing::UnwritableDatabase unwritable(database.Path(), what);
      ASSERT_TRUE(unwritable.Bind());
      OpenThrough("mnuFileOpenQORDatabase", database.Path());
      // The database just opened is the last in the list, whose items count from 1.
      Click(MainModule::AllDataSources->Item(MainModule::AllDataSources->count())->DataSources().Item(1));
      Select(2, 3);
      // Two records are selected but one refusal is queued: unlike a held database, this failure
      // ends the run at the first record.
      prompts_->AnswerBox(ui::IDYES, kConfirmation).AnswerBox(ui::IDOK, refusal);
      Delete();
    }
    const auto boxes = prompts_->Boxes();
    ASSERT_EQ(boxes.size(), boxesBefore + 2);
    EXPECT_EQ(boxes.back().text, refusal);
    EXPECT_EQ(boxes.back().style, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_EQ(boxes.back().caption, "QOR database manager");
    EXPECT_EQ(Status(), "Ready: 0 of 2 records deleted.");
    // Back from the panes to the database node, so that the removal takes the whole database off
    // the list before its file goes at the end of the pass.
    Click(MainModule::AllDataSources->Item(MainModule::AllDataSources->count()));
    prompts_->AnswerBox(ui::IDYES, "Are you sure you want to remove this datasource");
    Find<QAction>("mnuFileRemove")->trigger();
    for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data"})
      EXPECT_EQ(IdsIn(database.Path(), table), "1,2,3,4,5,6") << table;
  }
}

TEST_F(DeleteTest, TheRowsHighlightedWithTheKeyboardAreTheOnesDeleted) {
  // A click on row 2 and two steps down with Shift highlight rows 2 to 4. SelectGridRows is not
  // called here, so the selection has to follow from the grid's own events.
  ClickCell(*Grid().FixedColumnView(), 2, 0);
  PressKey(Grid(), Qt::Key_Down, Qt::ShiftModifier);
  PressKey(Grid(), Qt::Key_Down, Qt::ShiftModifier);
  prompts_->AnswerBox(ui::IDYES, kConfirmation);
  Delete();
  EXPECT_EQ(Ids("Pane"), "1,5,6");
  EXPECT_EQ(Status(), "Ready: 3 of 3 records deleted.");
}

TEST_F(DeleteTest, NoOrCancelAtTheConfirmationDeletesNothingAndKeepsTheSelection) {
  Select(1, 2);
  // One selection serves both answers, because anything but Yes returns before the delete starts.
  for (const int answer : {ui::IDNO, ui::IDCANCEL}) {
    prompts_->AnswerBox(answer, kConfirmation);
    Delete();
    EXPECT_EQ(Ids("Pane"), "1,2,3,4,5,6");
    EXPECT_EQ(window_->Selection.RecordsCount(), 2);
  }
}

TEST_F(DeleteTest, ARecordThatIsGoneIsReportedIgnoreGoesOnAndAbortLeavesTheRest) {
  Select(1, 4);
  // Only the Pane rows go, behind the window's back: the selection still lists four records, and
  // the angle rows of 1 and 3 stay.
  Execute("DELETE FROM Pane WHERE PaneID IN (1, 3)");
  // 1 is gone: Ignore; 2 goes; 3 is gone: Retry, then Abort; 4 stays.
  prompts_->AnswerBox(ui::IDYES, kConfirmation)
      .AnswerBox(ui::IDIGNORE, "The record 1 could not be deleted: Pane could not be found!")
      .AnswerBox(ui::IDRETRY, "The record 3 could not be deleted: Pane could not be found!")
      .AnswerBox(ui::IDABORT, "The record 3 could not be deleted: ");
  Delete();
  EXPECT_EQ(prompts_->Boxes()[1].style, ui::MB_ABORTRETRYIGNORE);
  EXPECT_EQ(prompts_->Boxes()[1].caption, "QOR database manager");
  EXPECT_EQ(Ids("Pane"), "4,5,6");
  // Only the row of pane 2 is gone: a delete that does not find its pane leaves the rows of that
  // pane in the other tables alone.
  EXPECT_EQ(Ids("Pane_integrated_data"), "1,3,4,5,6");
  EXPECT_EQ(Status(), "Ready: 1 of 4 records deleted.");
  EXPECT_EQ(Grid().Rows(), 4);
  EXPECT_FALSE(window_->Selection.HasRecords());
}

TEST_F(DeleteTest, OnlyTheRecordSetsOfAVersion3DatabaseOnShowAllowIt) {
  const TestDatabase old(testing::kQor201Rows, "old.mdb", Schema::kQor201);
  OpenThrough("mnuFileOpenQORDatabase", old.Path());
  const TestDatabase igdb(testing::kIgdbRows, "glazing.mdb", Schema::kIgdb);
  OpenThrough("mnuFileOpenIGDB", igdb.Path());
  // Items 2 and 3 are the databases opened above, in that order; item 1 is the fixture's.
  for (const auto& node : {MainModule::AllDataSources->Item(2)->DataSources().Item(1),
                           MainModule::AllDataSources->Item(3)->DataSources().Item(1)}) {
    Click(node);
    Select(1, 1);
    // No confirmation is queued, since the datasource is checked before the question is asked.
    prompts_->AnswerBox(ui::IDOK, kNotAllowed);
    Delete();
    EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_EQ(prompts_->Boxes().back().caption, "QOR database manager");
    EXPECT_TRUE(window_->Selection.HasRecords());
  }
  // A selection of the version 3 panes while another node is on show is not deleted from either.
  Click(panes_);
  Select(1, 1);
  Click(MainModule::AllDataSources->Item(2)->DataSources().Item(1));
  // The selection is put together by hand after the click, so that it names the version 3 panes
  // while the old database is current. Those panes do allow deleting, so the refusal can come only
  // from the comparison with the current node.
  window_->Selection.SetRecordsCount(1);
  window_->Selection.SetSelectedRecordID(1, "1");
  window_->Selection.SetDataSourcePtr(panes_);
  // A disabled QAction ignores trigger(), so the commands are brought in line with the new
  // selection first.
  window_->UpdateCommands();
  prompts_->AnswerBox(ui::IDOK, kNotAllowed);
  Delete();
  EXPECT_EQ(Ids("Pane"), "1,2,3,4,5,6");
}

}  // namespace
}  // namespace qor::dbm
