/*
 * Holds the grid's texts in one flat vector, row after row, and serves them to the Qt views. A
 * fill writes cells silently and ends with one signal over the whole table. A sort reads its keys
 * first, works out the new order as row numbers, and then moves whole rows together with the
 * views' persistent indexes. Cell access does no range check, so callers pass a row and column
 * that exist.
 */
#include "flexible_grid_model.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "records/text_utility.h"

namespace qor::dbm {
namespace {

// A cell as the comparison sees it, read once per sort.
struct SortKey {
  // Empty when the text does not read as a number; the comparison then goes by the text.
  std::optional<double> number;
  QString text;
};

SortKey KeyOf(const QString& text) { return {Utility::ReadNumber(text.toStdString()), text}; }

// Two numbers compare by value, so "3" comes before "12.5"; a number comes before a text, so
// "12.5" comes before "-". A result of 0 does not mean equal texts: "12.5" and "12.50" tie, as do
// "abc" and "ABC".
int CompareKeys(const SortKey& a, const SortKey& b) {
  if (a.number && b.number) return *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
  if (a.number || b.number) return a.number ? -1 : 1;
  return a.text.compare(b.text, Qt::CaseInsensitive);
}

}  // namespace

int CompareGridTexts(const QString& a, const QString& b) { return CompareKeys(KeyOf(a), KeyOf(b)); }

void FlexibleGridModel::Reset(const QStringList& header, int rows) {
  beginResetModel();
  header_ = header;
  // A negative count gives a table without rows.
  rows_ = std::max(rows, 0);
  cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(header_.size()), QString());
  endResetModel();
}

void FlexibleGridModel::EmptyCells() {
  std::fill(cells_.begin(), cells_.end(), QString());
  FinishWrites();
}

void FlexibleGridModel::SetText(int row, int column, QString text) {
  // With three columns, row 2 and column 1 give element 2 * 3 + 1 = 7.
  cells_[static_cast<std::size_t>(row) * header_.size() + column] = std::move(text);
}

void FlexibleGridModel::FinishWrites() {
  // Without rows or columns there is no corner cell to name in the signal, so none is sent.
  if (rows_ > 0 && !header_.isEmpty()) emit dataChanged(index(0, 0), index(rows_ - 1, header_.size() - 1));
}

const QString& FlexibleGridModel::Text(int row, int column) const {
  return cells_[static_cast<std::size_t>(row) * header_.size() + column];
}

void FlexibleGridModel::SortRows(int first, int last, int firstKey, int lastKey, bool ascending) {
  // A block of one row is in order already, so it returns here too, before any signal is sent.
  if (first < 0 || last >= rows_ || first >= last || firstKey < 0 || lastKey >= header_.size() || firstKey > lastKey)
    return;
  const int count = last - first + 1, keys = lastKey - firstKey + 1;
  std::vector<SortKey> sortKeys;
  sortKeys.reserve(static_cast<std::size_t>(count) * keys);
  for (int row = first; row <= last; ++row)
    for (int column = firstKey; column <= lastKey; ++column) sortKeys.push_back(KeyOf(Text(row, column)));
  const auto compareRows = [&](int a, int b) {
    // The first key column that differs decides; later ones count only on a tie.
    for (int k = 0; k < keys; ++k)
      if (const int order = CompareKeys(sortKeys[a * keys + k], sortKeys[b * keys + k])) return order;
    return 0;
  };
  std::vector<int> order(count);  // order[i]: the row (counted from first) that goes to place i
  std::iota(order.begin(), order.end(), 0);
  // Descending turns the test round instead of reversing the sorted list, so rows with equal keys
  // keep their order in both directions.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = compareRows(a, b);
    return ascending ? c < 0 : c > 0;
  });

  // Must come before the first cell moves, so that views can save what they hold on the old
  // layout.
  emit layoutAboutToBeChanged();
  const int columns = static_cast<int>(header_.size());
  std::vector<QString> moved(static_cast<std::size_t>(count) * columns);
  std::vector<int> placeOf(count);
  for (int i = 0; i < count; ++i) {
    // The inverse of order: {2, 0, 1} gives placeOf {1, 2, 0}, so the row that was first goes to
    // place 1.
    placeOf[order[i]] = i;
    for (int column = 0; column < columns; ++column)
      moved[static_cast<std::size_t>(i) * columns + column] = std::move(cells_[static_cast<std::size_t>(first + order[i]) * columns + column]);
  }
  std::move(moved.begin(), moved.end(), cells_.begin() + static_cast<std::ptrdiff_t>(first) * columns);
  const QModelIndexList persistent = persistentIndexList();
  QModelIndexList to;
  // Selections and anchors held as persistent indexes follow their row's content; those outside
  // the sorted rows map to themselves.
  for (const QModelIndex& from : persistent) {
    const int row = from.row();
    to << (row >= first && row <= last ? index(first + placeOf[row - first], from.column()) : from);
  }
  changePersistentIndexList(persistent, to);
  emit layoutChanged();
}

// A table's cells have no children, so a valid parent has no rows.
int FlexibleGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int FlexibleGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QVariant FlexibleGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const QString& text = Text(index.row(), index.column());
  // A cell is one line: a control character (a line break in a name) shows as its picture.
  const auto control = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
  if (std::none_of(text.begin(), text.end(), control)) return text;
  return QString::fromStdString(Utility::VisibleText(text.toStdString()));
}

QVariant FlexibleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return section >= 0 && section < header_.size() ? header_[section] : QVariant();
  // Counted from 1, which matches the grid's row numbers below its header.
  return section + 1;
}

}  // namespace qor::dbm
