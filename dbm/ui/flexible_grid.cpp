/*
 * Implements a grid whose first column can stay in place while the rest scrolls sideways, built
 * from two table views over one model and one selection. Callers count rows with the header as row
 * 0, whereas the model counts data rows from 0, so the methods convert by one at that boundary.
 * Mouse presses in either view and the movement keys end in PlaceAnchor or ExtendTo, which move
 * the current cell and then select the block between it and the anchor. Reset turns the fixed
 * column off, so SetFixedCols has to follow it.
 */
#include "flexible_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include "flexible_grid_model.h"
#include "ui/twips.h"

namespace qor::dbm {

// The fixed column: a view of column 0 alone, laid over the grid's own column 0 and scrolled with
// it. It shares the grid's model and selection; the grid handles its presses and drags, which select
// whole rows.
class FlexibleGrid::FixedColumn : public QTableView {
public:
  // Runs while the grid is still under construction, so it only stores the reference and sets up
  // its own view.
  explicit FixedColumn(FlexibleGrid& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(QStringLiteral("FixedColumn"));
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to match the grid's mode, because the two vertical scroll bars exchange their raw
    // values.
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;  // the right button selects nothing
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (!cell.isValid()) return;
    grid_.setFocus(Qt::MouseFocusReason);  // the keys go on from the row clicked
    grid_.PressAt(cell, event->modifiers(), Drag::Rows);
  }
  // Without this the second press of a double click would get the table view's own selection
  // handling instead of the anchor's.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() & Qt::LeftButton) grid_.DragTo(GridPoint(event->position().toPoint()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) grid_.EndDrag();
    grid_.ReleasedAt(event, *this);
  }

private:
  // A point of this viewport in the grid's viewport, where the rows lie at the same heights.
  QPoint GridPoint(const QPoint& point) const {
    // Goes through the grid because mapTo and mapFrom need an ancestor, and the grid is the one
    // that both viewports share.
    return grid_.viewport()->mapFrom(&grid_, viewport()->mapTo(&grid_, point));
  }

  FlexibleGrid& grid_;
};

FlexibleGrid::FlexibleGrid(QWidget* parent)
    : QTableView(parent), model_(new FlexibleGridModel(this)), fixed_(new FixedColumn(*this)) {
  setModel(model_);
  fixed_->setModel(model_);
  // Comes after setModel, which gives a view a selection model of its own and would replace the
  // shared one.
  fixed_->setSelectionModel(selectionModel());
  setSelectionMode(ContiguousSelection);
  setSelectionBehavior(SelectItems);
  setEditTriggers(NoEditTriggers);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  fixed_->horizontalHeader()->setHighlightSections(false);
  // Rows as high as a line of text, in both views alike.
  const int rowHeight = fontMetrics().height() + 4;
  // Equal heights keep a row at the same place in both views, on which the shared scroll values
  // and the drags across the fixed column depend.
  for (QHeaderView* rows : {verticalHeader(), fixed_->verticalHeader()}) {
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
  }
  // The viewport and the fixed column are siblings inside the grid; this puts the fixed column on
  // top.
  viewport()->stackUnder(fixed_);
  fixed_->hide();

  // Column 0 has one width in both views; the fixed column's header is where the user resizes it.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    // This handler and the next one set each other's width. The exchange ends because a section
    // that already has the width sends no further signal.
    if (column == 0) {
      fixed_->setColumnWidth(0, width);
      PlaceFixedColumn();
    }
  });
  connect(fixed_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (column == 0) setColumnWidth(0, width);
  });
  // The bars drive each other without a loop, since setValue sends valueChanged only when the
  // value differs.
  connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixed_->verticalScrollBar(), &QAbstractSlider::setValue);

  for (QHeaderView* header : {horizontalHeader(), fixed_->horizontalHeader()}) {
    const bool fixedHeader = header == fixed_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header, fixedHeader](const QPoint& point) {
      // Row 0 stands for the header. The fixed header shows column 0 alone; in the grid's own
      // header a point beyond the last section gives column -1.
      if (RightButtonUp) RightButtonUp(0, fixedHeader ? 0 : header->logicalIndexAt(point));
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int column) {
      if (HeaderDoubleClick) HeaderDoubleClick(column);
    });
  }
  // The fixed column's header selects column 0 as the grid's headers select theirs.
  connect(fixed_->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int) { selectColumn(0); });
  // Bound to the selection model that setModel created above, so a later change of model would cut
  // this connection and the next one off.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TellSelChange(); });
  // The current cell placed by anything but a growing block (a key, a header press, the program) is
  // the anchor of the next block.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    // ExtendTo and Sort raise the flag while they move the current cell, so that the anchor
    // survives the move.
    if (extending_) return;
    anchor_ = current;
    anchorRows_ = false;
  });
}

void FlexibleGrid::TellSelChange() {
  if (SelChange) SelChange();
}

QTableView* FlexibleGrid::FixedColumnView() const { return fixed_; }

void FlexibleGrid::Reset(const QStringList& header, int dataRows) {
  // The model changes first, because SetFixedCols goes by the new column count when it hides
  // columns in the fixed view.
  model_->Reset(header, dataRows);
  SetFixedCols(0);
  clearSelection();
}

void FlexibleGrid::EmptyCells() { model_->EmptyCells(); }

// Counts the header too: three data rows give 4.
int FlexibleGrid::Rows() const { return model_->rowCount() + 1; }
int FlexibleGrid::Cols() const { return model_->columnCount(); }

QString FlexibleGrid::TextMatrix(int row, int column) const {
  // Row 0 reads the header; row 3 reads the model's row 2.
  return row == 0 ? model_->HeaderText(column) : model_->Text(row - 1, column);
}

// Takes data rows only, from 1 up; the header text comes in through Reset.
void FlexibleGrid::SetTextMatrix(int row, int column, QString text) { model_->SetText(row - 1, column, std::move(text)); }

void FlexibleGrid::FinishFill() { model_->FinishWrites(); }

void FlexibleGrid::SetFixedCols(int count) {
  // At most one column is fixed: a count of 3 in a grid of five columns still gives 1. A grid of a
  // single column gets none, as nothing would be left to scroll beside it.
  fixedCols_ = count > 0 && Cols() > 1 ? 1 : 0;
  // The fixed view has the whole model, so its other columns have to be hidden, and hidden anew
  // when the column count has changed.
  for (int column = 0; column < Cols(); ++column) fixed_->setColumnHidden(column, column > 0);
  fixed_->setVisible(fixedCols_ == 1);
  if (fixedCols_ == 1) {
    fixed_->setColumnWidth(0, columnWidth(0));
    PlaceFixedColumn();
  }
}

void FlexibleGrid::SetColWidth(int column, int twips) { setColumnWidth(column, ui::TwipsToPixels(twips)); }

// Widths are kept in whole pixels, so the result is a multiple of kTwipsPerPixel and can differ
// from the twips that were set.
int FlexibleGrid::ColWidth(int column) const { return columnWidth(column) * ui::kTwipsPerPixel; }

// Returns the smallest block around all selected ranges, since one selection can consist of
// several. Model rows 1 to 2 and 3 to 5 give grid rows 2 to 6. Columns need no shift, as both
// sides count them from 0.
std::optional<FlexibleGrid::Block> FlexibleGrid::SelectedBlock() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) return std::nullopt;
  Block block{selection.first().top(), selection.first().bottom(), selection.first().left(),
              selection.first().right()};
  for (const QItemSelectionRange& range : selection) {
    block.firstRow = std::min(block.firstRow, range.top());
    block.lastRow = std::max(block.lastRow, range.bottom());
    block.firstCol = std::min(block.firstCol, range.left());
    block.lastCol = std::max(block.lastCol, range.right());
  }
  block.firstRow += 1;  // grid rows count the header
  block.lastRow += 1;
  return block;
}

// The first cell becomes the anchor and the second the current cell, in any direction: Select(4,
// 2, 2, 0) covers rows 2 to 4 and columns 0 to 2, with the current cell in row 2. If either corner
// lies outside the data cells, the old selection stays.
void FlexibleGrid::Select(int row, int column, int rowSel, int colSel) {
  const int rows = model_->rowCount(), columns = Cols();
  const auto inside = [&](int r, int c) { return r >= 1 && r <= rows && c >= 0 && c < columns; };
  if (!inside(row, column) || !inside(rowSel, colSel)) return;
  PlaceAnchor(model_->index(row - 1, column), false);
  ExtendTo(model_->index(rowSel - 1, colSel));
}

// Unlike Select, this leaves nothing selected: the old block goes even when the cell is out of
// range, and NoUpdate moves the current cell without selecting it.
void FlexibleGrid::SetCurrentCell(int row, int column) {
  clearSelection();
  if (row < 1 || row > model_->rowCount() || column < 0 || column >= Cols()) return;
  const QModelIndex current = model_->index(row - 1, column);
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  scrollTo(current);
}

void FlexibleGrid::PlaceAnchor(const QModelIndex& cell, bool wholeRows) {
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);  // the anchor, too
  // Set after the move, because the currentChanged handler has just cleared anchorRows_. When the
  // cell was already current there is no signal, and these lines alone place the anchor.
  anchor_ = cell;
  anchorRows_ = wholeRows;
  SelectFromAnchor();
}

void FlexibleGrid::ExtendTo(const QModelIndex& cell) {
  if (!anchor_.isValid()) {  // a new content: the block grows from the current cell, if any
    PlaceAnchor(currentIndex().isValid() ? currentIndex() : cell, false);
  }
  // The handler runs inside the next call, so the flag is needed only around it.
  extending_ = true;
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  extending_ = false;
  SelectFromAnchor();
}

// Selects the rectangle between the anchor and the current cell, whichever comes first. Anchor (3,
// 2) and current cell (1, 4) give rows 1 to 3 and columns 2 to 4; with a whole-row anchor the
// columns run from 0 to the last. ClearAndSelect replaces the old block, so a block can shrink as
// well as grow.
void FlexibleGrid::SelectFromAnchor() {
  const QModelIndex current = currentIndex();
  if (!anchor_.isValid() || !current.isValid()) return;
  const int firstColumn = anchorRows_ ? 0 : std::min(anchor_.column(), current.column());
  const int lastColumn = anchorRows_ ? Cols() - 1 : std::max(anchor_.column(), current.column());
  selectionModel()->select(QItemSelection(model_->index(std::min(anchor_.row(), current.row()), firstColumn),
                                          model_->index(std::max(anchor_.row(), current.row()), lastColumn)),
                           QItemSelectionModel::ClearAndSelect);
}

void FlexibleGrid::PressAt(const QModelIndex& cell, Qt::KeyboardModifiers modifiers, Drag drag) {
  // The cell clicked stays where it is: only keys and drags scroll.
  const bool scrolls = hasAutoScroll();
  // The view scrolls to a new current cell while auto-scroll is on, so it is off during the change
  // and then set back to what it was.
  setAutoScroll(false);
  // Ctrl extends the block just as Shift does. The kind of the existing anchor is kept: after a
  // press in the fixed column, a Shift press on an ordinary cell still selects whole rows.
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
    ExtendTo(cell);
  else
    PlaceAnchor(cell, drag == Drag::Rows);
  setAutoScroll(scrolls);
  drag_ = drag;
  setState(DragSelectingState);
}

void FlexibleGrid::DragTo(const QPoint& point) {
  if (drag_ == Drag::None) return;
  const QModelIndex cell = CellNear(point, drag_);
  // Moves within the current cell are skipped, so the selection is not rebuilt for each mouse
  // event.
  if (cell.isValid() && cell != currentIndex()) ExtendTo(cell);
  const QRect area = viewport()->rect();
  const int margin = autoScrollMargin();
  // With a margin of 16 and a viewport 300 high, y = 10 and y = 290 both start the scrolling. So
  // does a point outside the viewport, where the difference is negative.
  if (hasAutoScroll() && (point.y() - area.top() < margin || area.bottom() - point.y() < margin ||
                          point.x() - area.left() < margin || area.right() - point.x() < margin))
    startAutoScroll();  // which drags on to the cells that scroll into view
}

void FlexibleGrid::EndDrag() {
  drag_ = Drag::None;
  stopAutoScroll();
  setState(NoState);
}

// The data cell under a point of the viewport, the nearest one when the point lies beyond them; of
// a drag over rows, the cell in column 0.
QModelIndex FlexibleGrid::CellNear(const QPoint& point, Drag drag) const {
  const int rows = model_->rowCount(), columns = Cols();
  // The invalid index makes DragTo leave the block alone.
  if (rows == 0 || columns == 0) return {};
  // The inner max keeps the upper bound from falling below 0 when the viewport has no height.
  const int y = std::clamp(point.y(), 0, std::max(viewport()->height() - 1, 0));
  const int x = std::clamp(point.x(), 0, std::max(viewport()->width() - 1, 0));
  int row = rowAt(y);
  // After the clamp, no row means the empty space below the last one, so the last row is the
  // nearest. Columns are treated alike.
  if (row < 0) row = rows - 1;
  int column = drag == Drag::Rows ? 0 : columnAt(x);
  if (column < 0) column = columns - 1;
  return model_->index(row, column);
}

void FlexibleGrid::Sort(int order) {
  // Any other order, like a missing selection, leaves the grid unchanged.
  if (order != 1 && order != 2) return;
  const auto block = SelectedBlock();
  if (!block) return;
  // Saved now because the steps after the sort move the selection; only their rows and columns are
  // used then, with fresh indexes from the model.
  const QModelIndex current = currentIndex(), anchor = anchor_;
  const bool anchorRows = anchorRows_;
  model_->SortRows(block->firstRow - 1, block->lastRow - 1, block->firstCol, block->lastCol, order == 1);
  // The block, its anchor and the current cell stay where they were; the rows under them have moved.
  selectionModel()->select(QItemSelection(model_->index(block->firstRow - 1, block->firstCol),
                                          model_->index(block->lastRow - 1, block->lastCol)),
                           QItemSelectionModel::ClearAndSelect);
  if (current.isValid()) {
    // Keeps the handler from making the current cell the anchor of the next block.
    extending_ = true;
    selectionModel()->setCurrentIndex(model_->index(current.row(), current.column()), QItemSelectionModel::NoUpdate);
    extending_ = false;
  }
  anchor_ = anchor.isValid() ? model_->index(anchor.row(), anchor.column()) : QModelIndex();
  anchorRows_ = anchorRows;
  // Told explicitly, because the same cells are selected as before and the selection model need
  // not report a change, though their contents have moved.
  TellSelChange();
}

void FlexibleGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;  // the right button selects nothing
  const QModelIndex cell = indexAt(event->position().toPoint());
  // A press beyond the cells keeps the selection and starts no drag.
  if (cell.isValid()) PressAt(cell, event->modifiers(), Drag::Cells);
}

void FlexibleGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void FlexibleGrid::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton)
    DragTo(event->position().toPoint());
  else
    QTableView::mouseMoveEvent(event);
}

void FlexibleGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EndDrag();
  ReleasedAt(event, *this);
}

void FlexibleGrid::keyPressEvent(QKeyEvent* event) {
  // These keys skip the base class's own selection handling, so that the anchor decides what is
  // selected.
  static constexpr struct {
    int key;
    CursorAction action;
  } kMoves[] = {{Qt::Key_Up, MoveUp},         {Qt::Key_Down, MoveDown},         {Qt::Key_Left, MoveLeft},
                {Qt::Key_Right, MoveRight},   {Qt::Key_Home, MoveHome},         {Qt::Key_End, MoveEnd},
                {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown}};
  const auto move = std::find_if(std::begin(kMoves), std::end(kMoves), [&](const auto& m) { return m.key == event->key(); });
  if (move == std::end(kMoves)) {
    QTableView::keyPressEvent(event);  // Ctrl+A, Tab and the rest
    return;
  }
  event->accept();
  // Works out the target cell, and may scroll, but does not move the current cell; that happens
  // below.
  const QModelIndex next = moveCursor(move->action, event->modifiers());
  if (!next.isValid()) return;
  // Only Shift extends here: a movement key with Ctrl starts a new block, unlike a mouse press
  // with Ctrl.
  if (event->modifiers() & Qt::ShiftModifier)
    ExtendTo(next);
  else
    PlaceAnchor(next, false);
}

// Reports model row 0 as row 1, and -1 for both values when the button is released beyond the
// cells. The view passed in has to be the one that received the event, because the position is in
// its viewport's coordinates.
void FlexibleGrid::ReleasedAt(QMouseEvent* event, QTableView& view) {
  if (event->button() != Qt::RightButton) return;
  const QModelIndex cell = view.indexAt(event->position().toPoint());
  if (RightButtonUp) RightButtonUp(cell.isValid() ? cell.row() + 1 : -1, cell.isValid() ? cell.column() : -1);
}

void FlexibleGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // No layout manages the fixed column, so it has to be placed again after each resize.
  PlaceFixedColumn();
}

void FlexibleGrid::PlaceFixedColumn() {
  // Starts inside the frame and covers the header and the viewport, so that its own header lines
  // up with the grid's. A viewport of 300 and a header of 24 give 324, which leaves a horizontal
  // scroll bar below uncovered.
  fixed_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                      viewport()->height() + horizontalHeader()->height());
}

// Keyboard moves keep the current cell out from under the fixed column.
QModelIndex FlexibleGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  if (fixedCols_ == 1 && cursorAction == MoveLeft && current.column() > 0 &&
      visualRect(current).topLeft().x() < fixed_->columnWidth(0)) {
    // The shift is negative. A cell starting at x = -30 beside a fixed column 80 wide gives -110,
    // so the scroll value falls by 110 and the cell then starts at 80, right beside the fixed
    // column.
    const int shift = visualRect(current).topLeft().x() - fixed_->columnWidth(0);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
  }
  return current;
}

void FlexibleGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (fixedCols_ == 0 || index.column() > 0) {
    QTableView::scrollTo(index, hint);
  } else {
    // Column 0 is always in view: only the row needs scrolling to.
    const QModelIndex sameRow = model_->index(index.row(), std::min(1, Cols() - 1));
    const int horizontal = horizontalScrollBar()->value();
    QTableView::scrollTo(sameRow, hint);
    horizontalScrollBar()->setValue(horizontal);
  }
}

}  // namespace qor::dbm
