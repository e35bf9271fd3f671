#include "flexible_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>

#include "flexible_grid_model.h"
#include "ui/twips.h"

namespace qor::dbm {

// The fixed column: a view of column 0 alone, laid over the grid's own column 0 and scrolled with
// it. It shares the grid's model and selection; its presses select whole rows.
class FlexibleGrid::FixedColumn : public QTableView {
public:
  explicit FixedColumn(FlexibleGrid& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(QStringLiteral("FixedColumn"));
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
  }

  // The row under a point of the viewport, the nearest one when the point lies above or below them.
  int RowNear(const QPoint& point) const {
    const int rows = model() ? model()->rowCount() : 0;
    if (rows == 0) return -1;
    const int y = std::clamp(point.y(), 0, std::max(viewport()->height() - 1, 0));
    const int row = rowAt(y);
    return row >= 0 ? row : rows - 1;
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;  // the right button selects nothing
    const int row = indexAt(event->position().toPoint()).row();
    if (row < 0) return;
    if (!(event->modifiers() & Qt::ShiftModifier) || anchor_ < 0 || anchor_ >= model()->rowCount()) anchor_ = row;
    dragging_ = true;
    grid_.SelectRows(anchor_, row);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const int row = RowNear(event->position().toPoint());
    if (row >= 0) grid_.SelectRows(anchor_, row);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) dragging_ = false;
    grid_.ReleasedAt(event, *this);
  }

private:
  FlexibleGrid& grid_;
  int anchor_ = -1;
  bool dragging_ = false;
};

FlexibleGrid::FlexibleGrid(QWidget* parent)
    : QTableView(parent), model_(new FlexibleGridModel(this)), fixed_(new FixedColumn(*this)) {
  setModel(model_);
  fixed_->setModel(model_);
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
  for (QHeaderView* rows : {verticalHeader(), fixed_->verticalHeader()}) {
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
  }
  viewport()->stackUnder(fixed_);
  fixed_->hide();

  // Column 0 has one width in both views; the fixed column's header is where the user resizes it.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (column == 0) {
      fixed_->setColumnWidth(0, width);
      PlaceFixedColumn();
    }
  });
  connect(fixed_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (column == 0) setColumnWidth(0, width);
  });
  connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixed_->verticalScrollBar(), &QAbstractSlider::setValue);

  for (QHeaderView* header : {horizontalHeader(), fixed_->horizontalHeader()}) {
    const bool fixedHeader = header == fixed_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header, fixedHeader](const QPoint& point) {
      if (RightButtonUp) RightButtonUp(0, fixedHeader ? 0 : header->logicalIndexAt(point));
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int column) {
      if (HeaderDoubleClick) HeaderDoubleClick(column);
    });
  }
  // The fixed column's header selects column 0 as the grid's headers select theirs.
  connect(fixed_->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int) { selectColumn(0); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TellSelChange(); });
}

void FlexibleGrid::TellSelChange() {
  if (SelChange) SelChange();
}

QTableView* FlexibleGrid::FixedColumnView() const { return fixed_; }

void FlexibleGrid::Reset(const QStringList& header, int dataRows) {
  model_->Reset(header, dataRows);
  SetFixedCols(0);
  clearSelection();
}

void FlexibleGrid::EmptyCells() { model_->EmptyCells(); }

int FlexibleGrid::Rows() const { return model_->rowCount() + 1; }
int FlexibleGrid::Cols() const { return model_->columnCount(); }

QString FlexibleGrid::TextMatrix(int row, int column) const {
  return row == 0 ? model_->HeaderText(column) : model_->Text(row - 1, column);
}

void FlexibleGrid::SetTextMatrix(int row, int column, QString text) { model_->SetText(row - 1, column, std::move(text)); }

void FlexibleGrid::FinishFill() { model_->FinishWrites(); }

void FlexibleGrid::SetFixedCols(int count) {
  fixedCols_ = count > 0 && Cols() > 1 ? 1 : 0;
  for (int column = 0; column < Cols(); ++column) fixed_->setColumnHidden(column, column > 0);
  fixed_->setVisible(fixedCols_ == 1);
  if (fixedCols_ == 1) {
    fixed_->setColumnWidth(0, columnWidth(0));
    PlaceFixedColumn();
  }
}

void FlexibleGrid::SetColWidth(int column, int twips) { setColumnWidth(column, ui::TwipsToPixels(twips)); }

int FlexibleGrid::ColWidth(int column) const { return columnWidth(column) * ui::kTwipsPerPixel; }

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

void FlexibleGrid::Select(int row, int column, int rowSel, int colSel) {
  const int rows = model_->rowCount(), columns = Cols();
  const auto inside = [&](int r, int c) { return r >= 1 && r <= rows && c >= 0 && c < columns; };
  if (!inside(row, column) || !inside(rowSel, colSel)) return;
  const QModelIndex current = model_->index(row - 1, column);
  selectionModel()->select(QItemSelection(model_->index(std::min(row, rowSel) - 1, std::min(column, colSel)),
                                          model_->index(std::max(row, rowSel) - 1, std::max(column, colSel))),
                           QItemSelectionModel::ClearAndSelect);
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  scrollTo(current);
}

void FlexibleGrid::SetCurrentCell(int row, int column) {
  clearSelection();
  if (row < 1 || row > model_->rowCount() || column < 0 || column >= Cols()) return;
  const QModelIndex current = model_->index(row - 1, column);
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  scrollTo(current);
}

void FlexibleGrid::SelectRows(int anchorRow, int row) {
  const int last = Cols() - 1;
  if (last < 0) return;
  selectionModel()->select(QItemSelection(model_->index(std::min(anchorRow, row), 0),
                                          model_->index(std::max(anchorRow, row), last)),
                           QItemSelectionModel::ClearAndSelect);
  selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
  scrollTo(model_->index(row, 0));
}

void FlexibleGrid::Sort(int order) {
  if (order != 1 && order != 2) return;
  const auto block = SelectedBlock();
  if (!block) return;
  const QModelIndex current = currentIndex();
  const int currentRow = current.row(), currentColumn = current.column();
  model_->SortRows(block->firstRow - 1, block->lastRow - 1, block->firstCol, block->lastCol, order == 1);
  // The block and the current cell stay where they were; the rows under them have moved.
  selectionModel()->select(QItemSelection(model_->index(block->firstRow - 1, block->firstCol),
                                          model_->index(block->lastRow - 1, block->lastCol)),
                           QItemSelectionModel::ClearAndSelect);
  if (currentRow >= 0)
    selectionModel()->setCurrentIndex(model_->index(currentRow, currentColumn), QItemSelectionModel::NoUpdate);
  TellSelChange();
}

void FlexibleGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;  // the right button selects nothing
  QTableView::mousePressEvent(event);
}

void FlexibleGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  ReleasedAt(event, *this);
}

void FlexibleGrid::ReleasedAt(QMouseEvent* event, QTableView& view) {
  if (event->button() != Qt::RightButton) return;
  const QModelIndex cell = view.indexAt(event->position().toPoint());
  if (RightButtonUp) RightButtonUp(cell.isValid() ? cell.row() + 1 : -1, cell.isValid() ? cell.column() : -1);
}

void FlexibleGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFixedColumn();
}

void FlexibleGrid::PlaceFixedColumn() {
  fixed_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                      viewport()->height() + horizontalHeader()->height());
}

// Keyboard moves keep the current cell out from under the fixed column.
QModelIndex FlexibleGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  if (fixedCols_ == 1 && cursorAction == MoveLeft && current.column() > 0 &&
      visualRect(current).topLeft().x() < fixed_->columnWidth(0)) {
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
