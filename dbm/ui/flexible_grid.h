#pragma once
// FlexibleGrid, the main window's record grid: a table of texts with one fixed header row (row 0, the
// field names) and data rows numbered from 1; columns are numbered from 0. With a fixed column,
// column 0 (the record's identifier) stays in view when the grid scrolls sideways and looks like a
// header. The user may resize the columns.
//
// The selection is always one block of cells, from an anchor to the current cell. A click in any data
// cell, the fixed column's included, makes that cell current and the anchor (in the fixed column the
// block then spans whole rows); a key that moves the current cell without Shift does the same. A
// Shift- or Ctrl-click, Shift with a key that moves the current cell (arrows, Home, End, Page Up and
// Down, with or without Ctrl) and a drag move only the current cell: the block grows or shrinks from
// the anchor. A press on a header cell selects its column over all data rows; Ctrl+A every cell.

#include <QPersistentModelIndex>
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
  // Selects the block from (row, column), its anchor, to (rowSel, colSel), which becomes the current
  // cell and is scrolled into view.
  void Select(int row, int column, int rowSel, int colSel);
  // The data cell becomes the current cell and the anchor, scrolled into view, with nothing selected.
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
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
  class FixedColumn;
  friend class FixedColumn;

  // Where a drag over the cells goes on: none, over cells, over the fixed column's rows.
  enum class Drag { None, Cells, Rows };

  // A press of the left button on a cell (of the model): the anchor placed there, or with Shift or
  // Ctrl the block grown to it; a drag may follow.
  void PressAt(const QModelIndex& cell, Qt::KeyboardModifiers modifiers, Drag drag);
  // The drag at a point of the viewport: the block grows to the cell nearest it, and the view
  // scrolls while the point is near an edge.
  void DragTo(const QPoint& point);
  void EndDrag();
  void PlaceAnchor(const QModelIndex& cell, bool wholeRows);
  void ExtendTo(const QModelIndex& cell);
  void SelectFromAnchor();
  QModelIndex CellNear(const QPoint& point, Drag drag) const;
  void PlaceFixedColumn();
  void ReleasedAt(QMouseEvent* event, QTableView& view);
  void TellSelChange();

  FlexibleGridModel* model_;
  FixedColumn* fixed_;
  int fixedCols_ = 0;
  QPersistentModelIndex anchor_;
  bool anchorRows_ = false;  // the anchor was placed in the fixed column: the block spans whole rows
  bool extending_ = false;   // the current cell moves without the anchor
  Drag drag_ = Drag::None;
};

}  // namespace qor::dbm
