#pragma once
// The cells of the flexible grid: the header's field names and the data rows, texts only. The model's
// rows are the grid's data rows (grid row r is model row r - 1).

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

namespace qor::dbm {

class FlexibleGridModel : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces the whole content: the header's texts and that many rows of empty cells.
  void Reset(const QStringList& header, int rows);
  // Every cell "" (the rows and columns stay).
  void EmptyCells();
  // Writes a cell without telling the views; FinishWrites tells them of all cells at once, so that a
  // fill of many cells does not repaint cell by cell.
  void SetText(int row, int column, QString text);
  void FinishWrites();
  const QString& Text(int row, int column) const;
  const QString& HeaderText(int column) const { return header_[column]; }

  // Orders the rows first to last (stably) by the columns firstKey to lastKey, left to right, each
  // compared by CompareGridTexts; descending is the exact reverse of ascending. Views keep their
  // persistent indexes on the moved rows.
  void SortRows(int first, int last, int firstKey, int lastKey, bool ascending);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  QStringList header_;
  int rows_ = 0;
  std::vector<QString> cells_;  // row after row
};

// The grid's generic comparison, a strict weak ordering: a text that reads as a number (Utility::ReadNumber)
// comes before any other and numbers compare by value; other texts compare without regard to letter
// case. Negative, 0 or positive as a comes before, with or after b.
int CompareGridTexts(const QString& a, const QString& b);

}  // namespace qor::dbm
