/*
 * Drives the main window as a user would, with synthesized mouse events, keys and menu actions,
 * and compares what the grid shows with the record selection and the clipboard. The fixture opens
 * a test database through the menu, so a test starts with the first record set in the grid and
 * nothing selected. From there a gesture changes the grid's block, the block becomes the window's
 * Selection, and Copy clones that into RecordClipboard. Tests that expect a message box prepare
 * its answer before the step that opens it. Grid rows count from 1, with row 0 holding the field
 * names, while columns count from 0.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "automation/scoped_test_registry.h"
#include "test_database.h"
#include "testing/product_fixtures.h"
#include "testing/ui_test_fixture.h"
#include "tree_view_handler.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;
using dbbuild::Schema;
using dbbuild::TestDatabase;

// Keeps one opened database for a test and reads the grid and selections back as plain strings, so
// that expectations can be written as lists of cell texts or identifiers.
class RecordGridTest : public testing::MainWindowTest {
protected:
  // The window is shown and sized before anything is opened, because the mouse helpers compute
  // their points from the laid-out rows and columns. Opening the database makes its first child
  // current and fills the grid, so tests need no click to get there.
  RecordGridTest() {
    window_->show();
    window_->resize(900, 500);
    OpenThrough("mnuFileOpenQORDatabase", qor300_.Path());
    database_ = MainModule::AllDataSources->Item(1);
  }

  // The index counts from 1: Child(1) is the panes, Child(2) the frames and Child(3) the shadings,
  // which have no records.
  std::shared_ptr<datasource> Child(int index) const { return database_->DataSources().Item(index); }

  // Starts at row 1 to leave out the field names. Rows() counts that header row too, so six
  // records give Rows() of 7 and six texts here.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> texts;
    for (int row = 1; row < Grid().Rows(); ++row) texts.push_back(Grid().TextMatrix(row, column).toStdString());
    return texts;
  }
  // Row 0 is allowed and gives the field names; records start at row 1.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> texts;
    for (int column = 0; column < Grid().Cols(); ++column) texts.push_back(Grid().TextMatrix(row, column).toStdString());
    return texts;
  }
  // A RecordSelection numbers its records from 1 whatever grid row they came from: a block of rows
  // 2 to 5 is stored as entries 1 to 4, in grid order.
  std::vector<std::string> Identifiers(const RecordSelection& selection) const {
    std::vector<std::string> ids;
    for (int i = 1; i <= selection.RecordsCount(); ++i) ids.push_back(selection.SelectedRecordID(i));
    return ids;
  }

  // A drag with the left button in a view of the grid from one data cell to another.
  static void Drag(QTableView& view, int fromRow, int fromColumn, int toRow, int toColumn) {
    // The press fixes the end where the block starts and a single move to the target cell sets the
    // other end, so no events are needed for the cells between. The events go to the viewport,
    // whose coordinates the cell points use.
    SendMouse(*view.viewport(), QEvent::MouseButtonPress, CellPoint(view, fromRow, fromColumn), Qt::LeftButton);
    SendMouse(*view.viewport(), QEvent::MouseMove, CellPoint(view, toRow, toColumn), Qt::LeftButton);
    SendMouse(*view.viewport(), QEvent::MouseButtonRelease, CellPoint(view, toRow, toColumn), Qt::LeftButton);
  }
  // A drag in the fixed column from one data row to another.
  void DragOverIdentifiers(int from, int to) { Drag(*Grid().FixedColumnView(), from, 0, to, 0); }
  void ClickHeader(int column) {
    QHeaderView& header = *Grid().horizontalHeader();
    // The middle of the section is used because a press near a section's edge can start a column
    // resize instead of a click. The viewport position already takes horizontal scrolling into
    // account.
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    SendMouse(*header.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(*header.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }

  // As a member it is built before the constructor's body runs, so its path is ready when the menu
  // action opens it.
  TestDatabase qor300_{testing::kQor300Rows, "qordata.mdb"};
  std::shared_ptr<datasource> database_;
};

TEST_F(RecordGridTest, ARecordSetFillsTheGridByTheCellRuleBehindAFixedIdentifierColumn) {
  EXPECT_EQ(MainModule::CurrentDataSource, Child(1));
  // Six records and the header row.
  ASSERT_EQ(Grid().Rows(), 7);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"PaneID", "name", "product_name", "SupplierName", "GroupName",
                                              "thickness", "coatingcode", "acceptance"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"3", "Low-E 4", "-", "Glasbau", "User", "4", "DC", "-"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Optifloat", "optifloat", "-", "12.5", "Thick glass", "-"}));
  EXPECT_EQ(Column(5), (std::vector<std::string>{"4", "6", "4", "12.3", "150.25", "0.5"}));
  EXPECT_EQ(Grid().FixedCols(), 1);
  EXPECT_TRUE(Grid().FixedColumnView()->isVisible());
  // The first two columns get 2000 twips whatever their field names measure; the remaining ones
  // follow the header text, with 700 twips as the least.
  EXPECT_EQ(Grid().columnWidth(0), ui::TwipsToPixels(2000));
  EXPECT_EQ(Grid().columnWidth(1), ui::TwipsToPixels(2000));
  // The fixed column is a second view laid beside the grid, so its width has to follow the grid's
  // own column 0.
  EXPECT_EQ(Grid().FixedColumnView()->columnWidth(0), Grid().columnWidth(0));
  for (int column = 2; column < Grid().Cols(); ++column)
    EXPECT_GE(Grid().columnWidth(column), ui::TwipsToPixels(700)) << column;
  // The width is measured in the window's font, not counted in letters: "GroupName" has nine
  // characters and "acceptance" ten.
  EXPECT_GT(Grid().columnWidth(4), Grid().columnWidth(7));  // "GroupName" is wider than "acceptance"
  // The first identifier the current cell, nothing highlighted and the record selection empty; the
  // status "Ready".
  EXPECT_EQ(Grid().currentIndex(), Grid().model()->index(0, 0));
  // A current cell alone makes no block. SelectGridRows relies on this to keep the first record
  // out of the selection after a show.
  EXPECT_FALSE(Grid().SelectedBlock());
  EXPECT_FALSE(window_->Selection.HasRecords());
  EXPECT_EQ(Find<QLabel>("sbStatusBarPanel1")->text(), QStringLiteral("Ready"));
  // The fill counts as a running task, which refuses commands, so it has to be over when the show
  // returns.
  EXPECT_FALSE(window_->TaskRunning());
}

TEST_F(RecordGridTest, EveryShowStartsFromAnEmptyGrid) {
  Click(Child(2));  // two frames
  EXPECT_EQ(Grid().Rows(), 3);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"FrameID", "name", "product_name", "SupplierName", "GroupName",
                                              "FrameTypeName", "u_value", "width"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "Wood 68", "-", "-", "User", "-", "999", "999"}));
  // With a record count of zero ShowRecordSet resets the grid with the field names itself and
  // FillGrid is not reached, which leaves row 0 alone.
  Click(Child(3));  // no shadings: the field names only
  EXPECT_EQ(Grid().Rows(), 1);
  EXPECT_EQ(Grid().TextMatrix(0, 0), QStringLiteral("Shading_id"));
  EXPECT_FALSE(Grid().SelectedBlock());
  Click(Child(1));
  EXPECT_EQ(Grid().Rows(), 7);
}

TEST_F(RecordGridTest, RowsSelectedFromTheFifthUpToTheSecondGiveTheirIdentifiersInGridOrder) {
  DragOverIdentifiers(5, 2);
  // The block's ends are put in ascending order although the drag went from 5 up to 2. Its columns
  // run from 0 to 7 because selecting an identifier takes the whole row, where a header click
  // takes one column.
  EXPECT_EQ(Grid().SelectedBlock(), (FlexibleGrid::Block{2, 5, 0, 7}));
  EXPECT_EQ(Identifiers(window_->Selection), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_EQ(window_->Selection.DataSourcePtr(), Child(1));
  // SelectGridRows ends by updating the commands, so the menu follows the drag at once. Paste
  // stays off here because nothing has been copied yet.
  EXPECT_TRUE(Find<QAction>("mnuEditCopy")->isEnabled());
  EXPECT_TRUE(Find<QAction>("mnuEditDelete")->isEnabled());
  EXPECT_FALSE(Find<QAction>("mnuEditPaste")->isEnabled());

  // Copy stores a clone, which is why the clipboard can outlive the Selection that the next show
  // replaces with an empty one.
  Find<QAction>("mnuEditCopy")->trigger();
  EXPECT_EQ(Identifiers(window_->RecordClipboard), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_EQ(window_->RecordClipboard.DataSourcePtr(), Child(1));

  // Another node: the selection goes, the clipboard stays and can be pasted.
  Click(Child(2));
  EXPECT_FALSE(window_->Selection.HasRecords());
  EXPECT_EQ(Identifiers(window_->RecordClipboard), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_TRUE(Find<QAction>("mnuEditPaste")->isEnabled());
  EXPECT_FALSE(Find<QAction>("mnuEditCopy")->isEnabled());
}

TEST_F(RecordGridTest, CopyWithNothingSelectedIsRefused) {
  EXPECT_FALSE(Find<QAction>("mnuEditCopy")->isEnabled());
  prompts_->AnswerBox(ui::IDOK, "No records selected. Please select one or more data records first.");
  // Called directly, because the disabled menu action would not reach the method's own check.
  window_->CopyRecords();
  ASSERT_EQ(prompts_->Boxes().size(), 1u);
  // This box uses the product name as its caption, which differs in letter case from the program
  // title that the fill failure's box uses.
  EXPECT_EQ(prompts_->Boxes().back().caption, "QOR database manager");
  EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK | ui::MB_ICONERROR);
  EXPECT_FALSE(window_->RecordClipboard.HasRecords());
}

// The record selection is the grid's highlighted rows in the grid's order, whichever way the user
// selected them, and Copy takes exactly those.
TEST_F(RecordGridTest, WhatIsHighlightedIsWhatIsCopiedHoweverItWasSelected) {
  // Identifiers are clicked in the fixed column's view and other cells in the grid itself, while
  // the keys go to the grid in either case. The two views must therefore act as one selection.
  QTableView& grid = Grid();
  QTableView& fixed = *Grid().FixedColumnView();
  const struct {
    const char* name;
    std::function<void()> select;  // from the grid as a show leaves it: row 1's identifier current
    std::vector<std::string> highlighted;
  } cases[] = {
      {"Ctrl+A after a click on an identifier",
       [&] {
         ClickCell(fixed, 1, 0);
         PressKey(grid, Qt::Key_A, Qt::ControlModifier);
       },
       {"1", "2", "3", "4", "5", "6"}},
      {"Shift+Down twice from the current cell",
       [&] {
         PressKey(grid, Qt::Key_Down, Qt::ShiftModifier);
         PressKey(grid, Qt::Key_Down, Qt::ShiftModifier);
       },
       {"1", "2", "3"}},
      {"Shift+Up from a clicked cell",
       [&] {
         // Growing upwards from row 4 gives 3 and 4, not 4 and 3: the selection follows the grid's
         // order, not the order of the gesture.
         ClickCell(grid, 4, 3);
         PressKey(grid, Qt::Key_Up, Qt::ShiftModifier);
       },
       {"3", "4"}},
      {"a click on an identifier, then a Shift-click on another",
       [&] {
         ClickCell(fixed, 2, 0);
         ClickCell(fixed, 5, 0, Qt::ShiftModifier);
       },
       {"2", "3", "4", "5"}},
      {"a click on a cell, then a Shift-click on another",
       [&] {
         // The block is the rectangle between the two cells, but only its rows matter to the
         // record selection, so columns 1 to 3 still give three whole records.
         ClickCell(grid, 4, 1);
         ClickCell(grid, 2, 3, Qt::ShiftModifier);
       },
       {"2", "3", "4"}},
      {"a Ctrl-click on a cell after a block of identifiers, which widens the block to it",
       [&] {
         // A block is one unbroken range of rows. Rows 1 to 3 widened to row 5 therefore take in
         // row 4 as well, though it was never clicked.
         Drag(fixed, 1, 0, 3, 0);
         ClickCell(grid, 5, 2, Qt::ControlModifier);
       },
       {"1", "2", "3", "4", "5"}},
      {"a click on a cell of another column", [&] { ClickCell(grid, 2, 2); }, {"2"}},
      {"a drag over cells from the fourth row up to the second", [&] { Drag(grid, 4, 3, 2, 2); }, {"2", "3", "4"}},
      {"a click on a column's header", [&] { ClickHeader(2); }, {"1", "2", "3", "4", "5", "6"}},
      {"a sort of the column clicked on its header",
       [&] {
         // In identifier order the column holds Optifloat, optifloat, -, 12.5, Thick glass, -.
         // Sorted, the number comes first (4), then the two dashes in their old order (3, 6), then
         // the texts (1, 2, 5). The block stays at rows 1 to 6 while the records under it move, so
         // the selection must be read again after the sort.
         ClickHeader(2);
         Find<QAction>("mnuEditSortAscending")->trigger();
       },
       {"4", "3", "6", "1", "2", "5"}},
  };
  // The clipboard survives a show, so it still holds the preceding case's identifiers when a case
  // starts. Neighbouring cases expect different lists, so that a Copy which did nothing would be
  // noticed; keep this when adding or moving a case.
  for (const auto& c : cases) {
    Click(Child(2));  // a fresh show of the panes
    Click(Child(1));
    c.select();
    const auto block = Grid().SelectedBlock();
    // Stops the test here, since the block is dereferenced next.
    ASSERT_TRUE(block) << c.name;
    std::vector<std::string> highlighted;
    for (int row = block->firstRow; row <= block->lastRow; ++row)
      highlighted.push_back(Grid().TextMatrix(row, 0).toStdString());
    EXPECT_EQ(highlighted, c.highlighted) << c.name;
    EXPECT_EQ(Identifiers(window_->Selection), c.highlighted) << c.name;
    EXPECT_EQ(window_->Selection.DataSourcePtr(), Child(1)) << c.name;
    Find<QAction>("mnuEditCopy")->trigger();
    EXPECT_EQ(Identifiers(window_->RecordClipboard), c.highlighted) << c.name;
  }
}

// The block grows from the cell clicked last, in any column (the fixed one too), however it grows
// (Shift with the keys, a Shift-click, a drag); what is highlighted then is what Copy and Delete take.
TEST_F(RecordGridTest, ABlockGrowsFromTheCellClickedLastInAnyColumn) {
  // In several cases the first click is placed so that a block growing from it would have other
  // ends than one growing from the later click. The expected rows thus tell which cell the grid
  // took as the start.
  QTableView& grid = Grid();
  QTableView& fixed = *Grid().FixedColumnView();
  const auto shiftDown = [&] { PressKey(grid, Qt::Key_Down, Qt::ShiftModifier); };
  // The header click is needed first because the sort works on the selected block. It also leaves
  // the whole column selected, which the next plain click has to replace.
  const auto sortByName = [&] {
    ClickHeader(1);
    Find<QAction>("mnuEditSortDescending")->trigger();
  };
  const struct {
    const char* name;
    std::function<void()> select;  // from the grid as a show leaves it
    int firstRow, lastRow;         // the rows highlighted, as the grid shows them
  } cases[] = {
      {"a name, then an identifier, then Shift+Down",
       [&] {
         ClickCell(grid, 6, 1);
         ClickCell(fixed, 2, 0);
         shiftDown();
       },
       2, 3},
      {"an identifier, then a name, then Shift+Down",
       [&] {
         ClickCell(fixed, 6, 0);
         ClickCell(grid, 2, 1);
         shiftDown();
       },
       2, 3},
      {"a name, then an identifier, then a Shift-click on a name",
       [&] {
         ClickCell(grid, 6, 1);
         ClickCell(fixed, 2, 0);
         ClickCell(grid, 4, 1, Qt::ShiftModifier);
       },
       2, 4},
      {"an identifier, then a name, then a Shift-click on an identifier",
       [&] {
         // Growing from the identifier clicked first would give rows 4 to 6. The start has to pass
         // from the fixed view to the grid at the second click, giving 2 to 4.
         ClickCell(fixed, 6, 0);
         ClickCell(grid, 2, 1);
         ClickCell(fixed, 4, 0, Qt::ShiftModifier);
       },
       2, 4},
      {"a name, then an identifier, then Ctrl+Shift+End",
       [&] {
         ClickCell(grid, 1, 1);
         ClickCell(fixed, 4, 0);
         PressKey(grid, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
       },
       4, 6},
      {"a name, then a drag over identifiers, then Shift+Down",
       [&] {
         // The drag starts at row 3 and ends at 4. Shift+Down moves the end to 5 and keeps the
         // start, so the block is 3 to 5.
         ClickCell(grid, 1, 2);
         Drag(fixed, 3, 0, 4, 0);
         shiftDown();
       },
       3, 5},
      {"a name, then Down and Shift+Up",
       [&] {
         // A plain Down moves the start along with the current cell to row 6, and Shift+Up then
         // reaches back to 5. Had the start stayed at row 5, only that row would be highlighted.
         ClickCell(grid, 5, 1);
         PressKey(grid, Qt::Key_Down);
         PressKey(grid, Qt::Key_Up, Qt::ShiftModifier);
       },
       5, 6},
      {"after a sort, an identifier, then Shift+Down twice",
       [&] {
         sortByName();
         ClickCell(fixed, 2, 0);
         shiftDown();
         shiftDown();
       },
       2, 4},
      {"a name, then a sort of the block, then Shift+Down",
       [&] {
         // The block starts at row 5 and its moving end is row 3. The sort reorders the records of
         // rows 3 to 5 but leaves both ends at their positions, so Shift+Down brings the moving
         // end to 4 and the block shrinks to 4 and 5.
         ClickCell(grid, 5, 1);
         ClickCell(grid, 3, 1, Qt::ShiftModifier);
         Find<QAction>("mnuEditSortDescending")->trigger();
         shiftDown();
       },
       4, 5},
      {"after a sort, a name, then an identifier, then a Shift-click on a name",
       [&] {
         sortByName();
         ClickCell(grid, 6, 1);
         ClickCell(fixed, 3, 0);
         ClickCell(grid, 1, 1, Qt::ShiftModifier);
       },
       1, 3},
      {"an identifier, then a fill, then Shift+Down",
       [&] {
         // A fill makes row 1 current again, so the block grows from there and not from row 5 of
         // the earlier show.
         ClickCell(fixed, 5, 0);
         Click(Child(2));
         Click(Child(1));
         shiftDown();
       },
       1, 2},
      {"a name, then a fill, then an identifier and a Shift-click on a name",
       [&] {
         // The start left at row 5 before the fill must not come back: it would give rows 2 to 5
         // instead of 2 and 3.
         ClickCell(grid, 5, 1);
         Click(Child(2));
         Click(Child(1));
         ClickCell(fixed, 3, 0);
         ClickCell(grid, 2, 1, Qt::ShiftModifier);
       },
       2, 3},
  };
  for (const auto& c : cases) {
    // Adds the case's name to the messages of failures inside this round of the loop.
    SCOPED_TRACE(c.name);
    Click(Child(2));  // a fresh show of the panes
    Click(Child(1));
    c.select();
    const auto block = Grid().SelectedBlock();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->firstRow, c.firstRow);
    EXPECT_EQ(block->lastRow, c.lastRow);
    std::vector<std::string> highlighted;
    // The identifiers are read from the expected rows because after a sort a row's number no
    // longer equals its identifier.
    for (int row = c.firstRow; row <= c.lastRow; ++row) highlighted.push_back(Grid().TextMatrix(row, 0).toStdString());
    EXPECT_EQ(Identifiers(window_->Selection), highlighted);  // what Delete takes
    Find<QAction>("mnuEditCopy")->trigger();
    EXPECT_EQ(Identifiers(window_->RecordClipboard), highlighted);
  }
}

TEST_F(RecordGridTest, SortingOrdersNumbersBeforeTextAndDescendingIsTheExactReverse) {
  ClickHeader(2);  // product_name over all rows
  // A header click takes the data rows of that one column, from 1 to 6, and leaves out the header
  // row.
  EXPECT_EQ(Grid().SelectedBlock(), (FlexibleGrid::Block{1, 6, 2, 2}));
  Find<QAction>("mnuEditSortAscending")->trigger();
  EXPECT_EQ(Column(2), (std::vector<std::string>{"12.5", "-", "-", "Optifloat", "optifloat", "Thick glass"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"4", "3", "6", "1", "2", "5"}));  // stable, rows whole
  // The name moved together with its identifier 4, so whole rows are exchanged and not just the
  // cells of the sorted column.
  EXPECT_EQ(Row(1)[1], "Laminated");
  Find<QAction>("mnuEditSortDescending")->trigger();
  // Texts are compared without regard to case, and equal ones keep the order they had in this
  // direction too, so Optifloat stays before optifloat.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Thick glass", "Optifloat", "optifloat", "-", "-", "12.5"}));
  EXPECT_EQ(Grid().SelectedBlock(), (FlexibleGrid::Block{1, 6, 2, 2}));

  ClickHeader(5);  // thickness, as the cells show it
  Find<QAction>("mnuEditSortAscending")->trigger();
  // The values are compared as numbers; compared as text, 12.3 and 150.25 would come before 4.
  EXPECT_EQ(Column(5), (std::vector<std::string>{"0.5", "4", "4", "6", "12.3", "150.25"}));

  // The selection is read from the rows as they are shown now.
  DragOverIdentifiers(1, 2);
  // Records 1 and 3 both have thickness 4. The preceding sort by product name left 1 above 3 and
  // equal values keep their order, so row 2 holds 1, below record 6 with 0.5.
  EXPECT_EQ(Identifiers(window_->Selection), (std::vector<std::string>{"6", "1"}));
}

// With only a cell current, or one cell selected, a sort has no rows to put in order: it says what it
// needs and changes nothing. After a header's click it sorts, and Copy is enabled on the toolbar as
// in the menu.
TEST_F(RecordGridTest, ASortWithoutAColumnSelectedSaysWhatItNeedsAndChangesNothing) {
  const QString needs = QStringLiteral("To sort, select the column to sort by first: click its header.");
  const std::vector<std::string> before = Column(5);
  // The first entry does nothing and relies on the state a show leaves: a current cell and no
  // block. The second gives a block of a single row, the other case SortRecords turns away.
  const std::function<void()> selections[] = {[] {}, [&] { ClickCell(Grid(), 2, 5); }};
  for (const auto& select : selections) {
    select();
    // Without this the second round could pass on the message left by the first.
    window_->statusBar()->clearMessage();
    Find<QAction>("mnuEditSortAscending")->trigger();
    EXPECT_EQ(window_->statusBar()->currentMessage(), needs);
    EXPECT_EQ(Column(5), before);
  }
  ClickHeader(5);
  window_->statusBar()->clearMessage();
  Find<QAction>("mnuEditSortDescending")->trigger();
  EXPECT_EQ(Column(5), (std::vector<std::string>{"150.25", "12.3", "6", "4", "4", "0.5"}));
  // The message was cleared before the sort, so an empty bar shows that this time no hint was
  // given.
  EXPECT_TRUE(window_->statusBar()->currentMessage().isEmpty());
  EXPECT_TRUE(Find<QAction>("mnuEditCopy")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>("Copy")->isEnabled());
}

TEST_F(RecordGridTest, DoubleClicksOnTheHeaderSortAscendingDescendingAscending) {
  // The signal emitted below carries no mouse press and selects nothing by itself. Without this
  // click the sort would find no block and only give its hint.
  ClickHeader(1);
  Find<QAction>("mnuEditSortDescending")->trigger();  // the menus do not change the double click's order
  const std::vector<std::string> ascending{"Film", "Float 4", "Float 6", "Laminated", "Low-E 4", "Thick"};
  const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  // The window keeps the next order between double clicks: 1 sorts ascending, 2 descending, and
  // after 2 it returns to 1. Three rounds are needed to see it come back.
  for (const auto& expected : {ascending, descending, ascending}) {
    emit Grid().horizontalHeader()->sectionDoubleClicked(1);
    EXPECT_EQ(Column(1), expected);
  }
}

// As a mouse gives them: a click on a header selects its column and sorts nothing; a double click,
// with its first click, sorts by that column whatever was selected before.
TEST_F(RecordGridTest, AClickOnAHeaderSelectsItsColumnAndADoubleClickSortsByIt) {
  const std::vector<std::string> before = Column(1);
  ClickCell(Grid(), 2, 5);
  ClickHeader(1);
  EXPECT_EQ(Grid().SelectedBlock(), (FlexibleGrid::Block{1, 6, 1, 1}));
  EXPECT_EQ(Column(1), before);
  // Moves the selection away from column 1 again, so that the double click's own first click has
  // to select it.
  ClickCell(Grid(), 2, 5);
  QHeaderView& header = *Grid().horizontalHeader();
  const QPoint at(header.sectionViewportPosition(1) + header.sectionSize(1) / 2, header.height() / 2);
  // Qt delivers the second press of a double click as a MouseButtonDblClick event, so the sequence
  // has no second MouseButtonPress.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease})
    SendMouse(*header.viewport(), type, at, Qt::LeftButton);
  const std::vector<std::string> ascending{"Film", "Float 4", "Float 6", "Laminated", "Low-E 4", "Thick"};
  // Makes sure the fill order is not already the sorted one, in which case the next check would
  // prove nothing.
  EXPECT_NE(before, ascending);
  EXPECT_EQ(Column(1), ascending);
}

TEST_F(RecordGridTest, TheRightButtonOpensTheSortMenuOnTheHeaderAndTheEditMenuOnAnIdentifier) {
  auto* sortMenu = Find<QMenu>("mnuEditSort");
  auto* editMenu = Find<QMenu>("mnuEdit");
  // The point lies five pixels inside column 3. The column is found from that position, and it is
  // selected before the menu opens because the menu's sort works on the selected block.
  emit Grid().horizontalHeader()->customContextMenuRequested(QPoint(Grid().columnViewportPosition(3) + 5, 5));
  EXPECT_TRUE(sortMenu->isVisible());
  EXPECT_EQ(Grid().SelectedBlock(), (FlexibleGrid::Block{1, 6, 3, 3}));  // the column to sort
  sortMenu->hide();

  QTableView& fixed = *Grid().FixedColumnView();
  // The menu opens on the button's release. Column 3 is still selected from the header, which lets
  // the check below show that neither event touched the block.
  SendMouse(*fixed.viewport(), QEvent::MouseButtonPress, CellPoint(fixed, 3, 0), Qt::RightButton);
  SendMouse(*fixed.viewport(), QEvent::MouseButtonRelease, CellPoint(fixed, 3, 0), Qt::RightButton);
  EXPECT_TRUE(editMenu->isVisible());
  EXPECT_EQ(Grid().SelectedBlock(), (FlexibleGrid::Block{1, 6, 3, 3}));  // the right button selects nothing
  editMenu->hide();
}

TEST_F(RecordGridTest, AFailedShowEmptiesTheGridAndTheSelection) {
  // Selects something first, so that the failed show has a selection to clear.
  DragOverIdentifiers(2, 3);
  ASSERT_TRUE(window_->Selection.HasRecords());
  // The frames' query is gone: the show fails after the node became current.
  ado::Connection other;
  // A second connection changes the same file behind the window's back. Opening the frames then
  // throws after CurrentDataSource was set; ShowDataSource clears the grid and the selection and
  // passes the error on, and the commands are updated before the box appears.
  other.OpenFile(qor300_.Path().string(), "");
  other.Execute("DROP VIEW qryFrameImport");
  prompts_->AnswerBox(ui::IDOK, "An unexpected error occured: ");
  Click(Child(2));
  EXPECT_EQ(MainModule::CurrentDataSource, Child(2));
  EXPECT_EQ(Grid().Rows(), 1);
  // A failed show leaves no columns either, unlike an empty record set, which keeps its field
  // names.
  EXPECT_EQ(Grid().Cols(), 0);
  EXPECT_FALSE(window_->Selection.HasRecords());
  EXPECT_FALSE(Find<QAction>("mnuEditDelete")->isEnabled());
}

TEST_F(RecordGridTest, WithoutTheProgressComponentTheFillIsRefusedWithItsErrorAndTheGridStaysEmpty) {
  // Registers only the other library for this scope, so creating the progress window fails before
  // any record is read.
  automation::ScopedTestRegistry withoutTaskmeter{{COATGRADE_LIBRARY}};
  prompts_->AnswerBox(ui::IDOK, "Could not display data: 429\n");
  Click(Child(2));
  EXPECT_EQ(prompts_->Boxes().back().caption, "QOR Database Manager");
  EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK);
  EXPECT_EQ(Grid().Rows(), 1);
  // The failure is handled inside ShowRecordSetData, which goes on to set the status. There is no
  // progress object to stop then, so StopTask is skipped.
  EXPECT_EQ(Find<QLabel>("sbStatusBarPanel1")->text(), QStringLiteral("Ready"));
}

TEST_F(RecordGridTest, OtherKindsShowTheirRecordsAndAFolderItsFileNames) {
  const TestDatabase qor201(testing::kQor201Rows, "qordata.mdb", Schema::kQor201);
  // The fixture's database stays open, so this one becomes item 2 of AllDataSources. Its first
  // record set is shown without a click.
  OpenThrough("mnuFileOpenQORDatabase", qor201.Path());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"11", "12"}));
  Click(MainModule::AllDataSources->Item(2)->DataSources().Item(2));  // frames, with a picture
  EXPECT_EQ(Row(1), (std::vector<std::string>{"21", "Old frame", "2.2", "0.09", "wood", "< >", "-"}));
  Click(MainModule::AllDataSources->Item(2)->DataSources().Item(3));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"31", "Old blind", "0.2", "0", "0", "0", "0", "0", "-"}));

  const TestDatabase igdb(testing::kIgdbRows, "glazing.mdb", Schema::kIgdb);
  OpenThrough("mnuFileOpenIGDB", igdb.Path());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"CLEAR_3.DAT", "LOW-E_5.LOF", "CLEAR_6.DAT"}));
  EXPECT_EQ(Row(1)[1], "3.04");

  // A text-file folder lists its files in one column, whose rows select files.
  auto files = MainModule::AllDataSources->AddDataSource(TextFileFolder, "/panes", nullptr, "/panes", "");
  // The nodes need no connection: the folder's list is taken from the names of its child nodes.
  for (const char* name : {"A.DAT", "B.DAT", "C.DAT"})
    files->DataSources().AddDataSource(PaneTextFile, name, nullptr, "/panes", name)->SetParent(files);
  // The nodes were added behind the tree's back, so the view has to be rebuilt before one can be
  // clicked.
  window_->RefreshView();
  Click(files);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"Filename"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT"}));
  // The grid showed a database with a fixed column just before; the folder's show has to drop it.
  // Its only column is then in the grid itself, and the drag below goes to that view.
  EXPECT_EQ(Grid().FixedCols(), 0);
  EXPECT_FALSE(Grid().FixedColumnView()->isVisible());
  SendMouse(*Grid().viewport(), QEvent::MouseButtonPress, CellPoint(Grid(), 3, 0), Qt::LeftButton);
  SendMouse(*Grid().viewport(), QEvent::MouseMove, CellPoint(Grid(), 2, 0), Qt::LeftButton);
  SendMouse(*Grid().viewport(), QEvent::MouseButtonRelease, CellPoint(Grid(), 2, 0), Qt::LeftButton);
  EXPECT_EQ(Identifiers(window_->Selection), (std::vector<std::string>{"B.DAT", "C.DAT"}));
  Find<QAction>("mnuEditCopy")->trigger();
  EXPECT_EQ(window_->RecordClipboard.DataSourcePtr()->DataType, TextFileFolder);
}

// By keyboard alone, as in the list-and-detail windows of desktop programs: Tab and Shift+Tab go from
// the grid to the tree and back, F6 (or Shift+F6) to the other pane, and the arrow keys move within
// each; so a keyboard user copies records in the grid and chooses in the tree where to paste them.
TEST_F(RecordGridTest, TabShiftTabAndF6MoveTheFocusBetweenTheTreeAndThePaneBesideIt) {
  // A widget gets the keyboard focus only in the active window, so without this focusWidget()
  // could be null.
  window_->activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), window_.get());
  QWidget* tree = Find<QTreeWidget>("tvDataSources");
  QWidget* grid = &Grid();
  QWidget* textBox = Find<QPlainTextEdit>("DataSourceTextBox");
  // The key goes where the keyboard is; then the window system's events run, as between two keys.
  const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A failed ASSERT in a lambda leaves only the lambda; the test itself goes on with its next
    // check.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    PressKey(*QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
  };
  grid->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), grid);

  const struct {
    const char* keys;
    int key;
    Qt::KeyboardModifiers modifiers;
    QWidget* focus;
  } steps[] = {
      {"Down in the grid", Qt::Key_Down, Qt::NoModifier, grid},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, tree},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, grid},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, tree},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, grid},
      {"F6", Qt::Key_F6, Qt::NoModifier, tree},
      {"F6", Qt::Key_F6, Qt::NoModifier, grid},
      {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, tree},
      {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, grid},
  };
  // The steps are not independent: each starts from the focus the one before it left. By default a
  // QTableView uses Tab to go from cell to cell, whereas here it has to leave the grid. Qt reports
  // Shift+Tab as Key_Backtab.
  for (const auto& step : steps) {
    press(step.key, step.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.keys;
  }
  // Model rows count from 0, so 1 is the second record, one below the cell a show makes current.
  EXPECT_EQ(Grid().currentIndex().row(), 1);  // the Down moved within the grid

  // Ctrl+A and Ctrl+C in the grid, then Tab to the tree and an arrow key to another node: the clipboard
  // keeps the records, ready to be pasted where the tree has gone.
  press(Qt::Key_A, Qt::ControlModifier);
  press(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(window_->RecordClipboard.RecordsCount(), 6);
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), tree);
  // The arrow key alone shows the next node, which refills the grid. The focus must stay in the
  // tree meanwhile, or the user could not go on to a further node.
  press(Qt::Key_Down);
  EXPECT_EQ(MainModule::CurrentDataSource, Child(2));
  EXPECT_EQ(QApplication::focusWidget(), tree);
  EXPECT_EQ(window_->RecordClipboard.RecordsCount(), 6);

  // Beside a text file the text box is the other pane.
  QTemporaryDir folder;
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the window reads it.
  std::ofstream(folder.filePath("CLEAR_3.DAT").toStdString()) << "{ Thickness } 3.048\n0.300 0.0 0.05 0.05\n";
  const std::string path = folder.path().toStdString();
  auto files = MainModule::AllDataSources->AddDataSource(TextFileFolder, path, nullptr, path, "");
  // The folder and name must match the file just written, because ShowTextFile reads it by them
  // when the node is clicked.
  files->DataSources().AddDataSource(PaneTextFile, "CLEAR_3.DAT", nullptr, path, "CLEAR_3.DAT")->SetParent(files);
  window_->RefreshView();
  Click(files->DataSources().Item(1));
  ASSERT_TRUE(textBox->isVisible());
  tree->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), tree);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), textBox);
  // An editable QPlainTextEdit takes Tab as a character by default; this text box has to pass the
  // focus on instead.
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), tree);
  press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), textBox);
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), tree);
}

}  // namespace
}  // namespace qor::dbm
