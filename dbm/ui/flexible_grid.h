#pragma once
// FlexibleGrid, the main window's record grid: a table of texts with one fixed header row (row 0, the
// field names) and data rows numbered from 1; columns are numbered from 0. With a fixed column,
// column 0 (the record's identifier) stays in view when the grid scrolls sideways and looks like a
// header; a press there selects the whole row and a drag over it (or Shift) several rows. A press on
// a header cell selects its column over all data rows; elsewhere a press selects a cell and a drag
// (or Shift) a block; Ctrl+A selects every cell and Shift with the arrow keys widens the block. The
// selection is always one block of cells: a Ctrl-click widens it as a Shift-click does. The user may
// resize the columns.

#include <QStringList>
#include <QTableView>

#include <functional>
#include <optional>


namespace qor::dbm {

class FlexibleGridModel;

class FlexibleGrid : public QTableView {
public:
  explicit FlexibleGrid(QWidget* parent = nullptr);

  // A new content: the header's texts and that many data rows of empty cells, no fixed column,
  // nothing selected.
  void Reset(const QStringList& header, int dataRows);
  // Every cell empty; rows, columns and header stay.
  void EmptyCells();
  int Rows() const;  // the header row and the data rows
  int Cols() const;
  // The text of a cell; row 0 is the header.
  QString TextMatrix(int row, int column) const;
  // Writes the text of a data cell. The grid repaints the written cells at FinishFill (or when it
  // next paints), so that a long fill does not repaint cell by cell.
  void SetTextMatrix(int row, int column, QString text);
  void FinishFill();

  // 1: column 0 stays in view and selects rows; 0: it is a column like the others.
  void SetFixedCols(int count);
  int FixedCols() const { return fixedCols_; }
  void SetColWidth(int column, int twips);
  int ColWidth(int column) const;  // twips

  // The selected block, in grid rows and columns: first <= last. None when nothing is selected.
  struct Block {
    int firstRow, lastRow, firstCol, lastCol;
    friend bool operator==(const Block&, const Block&) = default;
  };
  std::optional<Block> SelectedBlock() const;
  // Selects the block from (row, column) to (rowSel, colSel) of data rows; (row, column) becomes the
  // current cell and is scrolled into view.
  void Select(int row, int column, int rowSel, int colSel);
  // The data cell becomes the current cell, scrolled into view, with nothing selected.
  void SetCurrentCell(int row, int column);

  // Sorts the data rows of the selected block by its columns, left to right: 1 ascending, 2
  // descending, with the grid's generic comparison (CompareGridTexts). The block stays where it is.
  void Sort(int order);

  // Told after every change of the selection, however the user made it, and after a sort that moved
  // other rows under the block.
  std::function<void()> SelChange;
  // The user's mouse, told after the grid has handled it: a double click on a header cell; a right
  // button released over a cell (row 0: the header; -1 outside the cells), which changes no selection.
  std::function<void(int column)> HeaderDoubleClick;
  std::function<void(int row, int column)> RightButtonUp;

  // The fixed column's own view, above column 0 (for tests).
  QTableView* FixedColumnView() const;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
  class FixedColumn;
  friend class FixedColumn;

  void SelectRows(int anchorRow, int row);  // model rows, all columns
  void PlaceFixedColumn();
  void ReleasedAt(QMouseEvent* event, QTableView& view);
  void TellSelChange();

  FlexibleGridModel* model_;
  FixedColumn* fixed_;
  int fixedCols_ = 0;
};

}  // namespace qor::dbm
