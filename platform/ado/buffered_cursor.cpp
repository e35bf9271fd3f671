/*
 * Holds the rows of a select in memory, with a position that moves over them and a writer that
 * carries changes to the table. The select runs when Load is first needed; until then current_ may
 * be kFirstRow, a mark for the first row of a result not read yet. A row begun with AddNew sits at
 * the end of rows_ while editing_ points to it, and any move finishes that edit first. Without
 * batch the row is then inserted at once; with batch it waits, unstored, for UpdateBatch or
 * CancelBatch.
 */
#include "ado/buffered_cursor.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "ado/savepoint.h"
#include "ado/text_compare.h"

namespace qor::ado::detail {
namespace {

[[noreturn]] void NoCurrentRow() { throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord)); }
[[noreturn]] void NotSupported(const std::string& description = CodeMeaning(kNotSupported)) {
  throw Error(kNotSupported, description);
}

std::optional<double> AsNumber(const Variant& value) {
  try {
    return value.ToDouble();
  } catch (const Error&) {
    return std::nullopt;  // a text that is no number, or bytes
  }
}

// The test Find applies. Null matches nothing, not even another null; two texts are compared
// without regard to case; a blob must equal the other value exactly; anything else is compared as
// numbers, and a side that does not convert is no match.
bool Matches(const Variant& field, const Variant& value) {
  if (field.IsNull() || value.IsNull()) return false;
  if (field.IsText() && value.IsText()) return SameIgnoringCase(field.ToText(), value.ToText());
  if (field.Type() == ValueType::Blob || value.Type() == ValueType::Blob) return field == value;
  const auto a = AsNumber(field);
  const auto b = AsNumber(value);
  if (!a || !b) return false;
  // A single-precision column holds the value as a single: compare at that precision.
  if (field.Type() == ValueType::Single) return static_cast<float>(*a) == static_cast<float>(*b);
  return *a == *b;
}

}  // namespace

BufferedCursor::BufferedCursor(std::unique_ptr<Statement> select, std::unique_ptr<TableWriter> writer, bool batch)
    : select_(std::move(select)), writer_(std::move(writer)), batch_(batch) {
  // With a writer the select's column 0 is the rowid. It is left out of the names and values, so
  // field 0 is the select's column 1.
  for (int i = writer_ ? 1 : 0; i < select_->ColumnCount(); ++i) names_.push_back(select_->ColumnName(i));
}

// Reads the whole select, once: select_ is dropped at the end, and later calls return at the top.
void BufferedCursor::Load() {
  if (!select_) return;
  // Rows stored through this cursor since the open are read again: they keep their place.
  std::unordered_set<std::int64_t> storedHere;
  for (const Row& row : rows_) {
    if (row.stored) storedHere.insert(row.rowid);
  }
  std::vector<Row> read;
  const int first = writer_ ? 1 : 0;
  while (select_->Step()) {
    Row row;
    if (writer_) row.rowid = select_->ColumnInteger(0);
    // The select also finds rows this cursor has inserted before loading; without this check they
    // would appear twice.
    if (storedHere.count(row.rowid) > 0 && writer_) continue;
    for (int i = first; i < select_->ColumnCount(); ++i) row.values.push_back(select_->Column(i));
    read.push_back(std::move(row));
  }
  select_.reset();
  const std::size_t count = read.size();
  rows_.insert(rows_.begin(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  // The rows read go in front of those added earlier, so real positions move up by their number:
  // with 3 rows read, a new row at index 0 is now at 3. The kFirstRow mark becomes 0, the first
  // row read.
  const auto shifted = [count](std::size_t index) { return index == kFirstRow ? 0 : index + count; };
  current_ = shifted(current_);
  beforeAddNew_ = shifted(beforeAddNew_);
  if (editing_) editing_ = *editing_ + count;
}

// Loads only from the kFirstRow mark. AddNew sets a real position, so a cursor used just to add
// rows does not run its select.
bool BufferedCursor::Eof() {
  if (current_ == kFirstRow) Load();
  return current_ >= rows_.size();
}

BufferedCursor::Row& BufferedCursor::Current() {
  if (current_ == kFirstRow) Load();
  if (currentDeleted_ || current_ >= rows_.size()) NoCurrentRow();
  return rows_[current_];
}

const std::vector<Variant>& BufferedCursor::CurrentRow() { return Current().values; }

// The new row is stored before anything moves, so a failed insert throws with the position
// unchanged and the row still in its edit.
void BufferedCursor::MoveNext() {
  LeaveNewRow();
  Load();
  if (currentDeleted_) {
    // With rows A, B, C and B deleted at index 1, C is at 1 already; stepping on would skip it.
    currentDeleted_ = false;  // the next row has already taken the deleted row's place
    return;
  }
  if (current_ >= rows_.size()) NoCurrentRow();
  ++current_;
}

void BufferedCursor::MoveFirst() {
  LeaveNewRow();
  Load();
  if (rows_.empty()) NoCurrentRow();
  current_ = 0;
  currentDeleted_ = false;
}

void BufferedCursor::MoveLast() {
  LeaveNewRow();
  Load();
  if (rows_.empty()) NoCurrentRow();
  current_ = rows_.size() - 1;
  currentDeleted_ = false;
}

// Includes rows that are added but not stored yet.
std::int64_t BufferedCursor::RecordCount() {
  Load();
  return static_cast<std::int64_t>(rows_.size());
}

// The search begins at the current row itself, so a caller looking for the next match has to move
// on first. Without a match the position ends behind the last row, where Eof is true.
void BufferedCursor::Find(int column, const Variant& value) {
  LeaveNewRow();
  Load();
  currentDeleted_ = false;
  while (current_ < rows_.size() && !Matches(rows_[current_].values[static_cast<std::size_t>(column)], value)) ++current_;
}

// Editing methods pass through here, which is how a cursor without a writer refuses them.
TableWriter& BufferedCursor::Writer() {
  if (!writer_) NotSupported();
  return *writer_;
}

BufferedCursor::Row& BufferedCursor::NewRowBeingEdited() {
  if (!editing_) NotSupported("Only a row begun with AddNew can be given values.");
  return rows_[*editing_];
}

// Appends a row of empty values and makes it current. An earlier new row is finished first, so at
// most one row is in edit.
void BufferedCursor::AddNew() {
  TableWriter& writer = Writer();
  LeaveNewRow();
  Row row;
  row.values.resize(names_.size());
  row.written.assign(names_.size(), false);
  row.stored = false;
  if (const int key = writer.AutoNumberColumn(); key >= 0) {
    // Pending rows are not in the table, so the writer is told their highest key: with 8 and 9
    // waiting in a batch it gets 9, and with none waiting 0.
    std::int64_t highestPending = 0;
    for (const Row& pending : rows_) {
      if (!pending.stored) highestPending = std::max<std::int64_t>(highestPending, pending.values[static_cast<std::size_t>(key)].ToLong());
    }
    row.values[static_cast<std::size_t>(key)] = Variant(writer.NextAutoNumber(highestPending));
  }
  rows_.push_back(std::move(row));
  // Where CancelUpdate returns to. It stays right without adjustment when the new row is erased,
  // because that row is the last one.
  beforeAddNew_ = current_;
  current_ = rows_.size() - 1;
  editing_ = current_;
  currentDeleted_ = false;
}

void BufferedCursor::SetValue(int column, Variant value) {
  Row& row = NewRowBeingEdited();
  if (column == Writer().AutoNumberColumn()) {
    NotSupported("The field '" + names_[static_cast<std::size_t>(column)] + "' is set by the database and cannot be written.");
  }
  row.values[static_cast<std::size_t>(column)] = std::move(value);
  row.written[static_cast<std::size_t>(column)] = true;
}

std::int64_t BufferedCursor::Insert(const Row& row) {
  TableWriter& writer = Writer();
  std::vector<bool> written = row.written;
  // SetValue refuses this column, so its flag is still false although AddNew gave it a value;
  // without the flag the row could be stored under another key than the one shown.
  if (writer.AutoNumberColumn() >= 0) written[static_cast<std::size_t>(writer.AutoNumberColumn())] = true;  // AddNew's key
  return writer.Insert(row.values, written);
}

void BufferedCursor::MarkStored(Row& row, std::int64_t rowid, std::vector<Variant> values) {
  row.values = std::move(values);
  row.rowid = rowid;
  row.stored = true;
  row.written.clear();
}

// The row is read back after the insert, so the cursor shows what the table holds, including
// columns that were not given a value.
void BufferedCursor::StoreRow(Row& row) {
  const std::int64_t rowid = Insert(row);
  MarkStored(row, rowid, Writer().Read(rowid));
}

// In a batch this only ends the edit; the row stays in rows_ with stored false.
void BufferedCursor::LeaveNewRow() {
  if (!editing_) return;
  if (!batch_) StoreRow(rows_[*editing_]);  // a failure keeps the row in its edit
  editing_.reset();
}

void BufferedCursor::Update() {
  Writer();
  LeaveNewRow();
}

void BufferedCursor::CancelUpdate() {
  Writer();
  if (!editing_) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*editing_));
  editing_.reset();
  current_ = beforeAddNew_;
}

void BufferedCursor::Delete() {
  TableWriter& writer = Writer();
  if (batch_) NotSupported("Rows are deleted on an optimistic recordset.");
  Row& row = Current();
  if (!row.stored) NotSupported("A row that is not stored yet is taken back with CancelUpdate.");
  // The table comes first: if the delete throws, the row is still in memory and current.
  writer.Delete(row.rowid);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
  // The index now points at the following row, so this flag makes Current fail until a move or a
  // search clears it.
  currentDeleted_ = true;
}

// Works in two passes. The inserts run inside one savepoint with their results kept aside, and
// rows_ is marked only after the release. If the third of five rows fails, none is marked as
// stored, and a later UpdateBatch tries all five again.
void BufferedCursor::UpdateBatch() {
  TableWriter& writer = Writer();
  if (!batch_) NotSupported();
  LeaveNewRow();
  struct StoredRow {
    std::size_t index;
    std::int64_t rowid;
    std::vector<Variant> values;
  };
  std::vector<StoredRow> stored;
  Savepoint allOrNone(writer.GetConnection());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].stored) continue;
    const std::int64_t rowid = Insert(rows_[i]);
    stored.push_back({i, rowid, writer.Read(rowid)});
  }
  allOrNone.Release();
  for (StoredRow& done : stored) MarkStored(rows_[done.index], done.rowid, std::move(done.values));
}

void BufferedCursor::CancelBatch() {
  Writer();
  if (!batch_) NotSupported();
  std::erase_if(rows_, [](const Row& row) { return !row.stored; });
  editing_.reset();
  // Either way the position is the first row: if the select has not run yet, the mark lets the
  // next access load it; otherwise it is index 0.
  current_ = select_ ? kFirstRow : 0;
  currentDeleted_ = false;
}

}  // namespace qor::ado::detail
