/*
 * Gives callers one recordset over two kinds of cursor. Open and OpenTable build a statement and
 * hand it to a forward cursor or a buffered one, which cursor_ owns; buffered_ points to the same
 * object only when it is the buffered kind. Moving on and reading fields go through cursor_, while
 * the other operations go through Buffered(), which refuses when that pointer is null. Fields
 * keeps no data and reads the recordset's cursor at each call.
 */
#include "ado/recordset.h"

#include <algorithm>

#include "ado/buffered_cursor.h"
#include "ado/forward_cursor.h"
#include "ado/statement.h"
#include "ado/table_writer.h"
#include "ado/text_compare.h"

namespace qor::ado {
namespace {

[[noreturn]] void Closed() { throw Error(kObjectClosed, CodeMeaning(kObjectClosed)); }

}  // namespace

int Fields::Count() const { return recordset_.cursor_ ? static_cast<int>(recordset_.cursor_->Names().size()) : 0; }

std::string Fields::Name(int index) const {
  if (index < 0 || index >= Count()) throw Error(kItemNotFound, CodeMeaning(kItemNotFound));
  return recordset_.cursor_->Names()[static_cast<std::size_t>(index)];
}

const Variant& Fields::Item(int index) const {
  // Tested before the index, so a closed or finished recordset reports the missing record even for
  // an index out of range.
  if (!recordset_.cursor_ || recordset_.cursor_->Eof()) throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord));
  if (index < 0 || index >= Count()) throw Error(kItemNotFound, CodeMeaning(kItemNotFound));
  return recordset_.cursor_->CurrentRow()[static_cast<std::size_t>(index)];
}

// The name is looked up first: on a closed recordset this throws kItemNotFound, where the overload
// by index throws kNoCurrentRecord.
const Variant& Fields::Item(std::string_view name) const { return Item(recordset_.FieldIndex(name)); }

int Fields::IndexOf(std::string_view name) const {
  if (!recordset_.cursor_) return -1;
  const auto& names = recordset_.cursor_->Names();
  // The first match wins, so of two columns named "id" and "ID" the later can be reached only by
  // its index.
  const auto found = std::find_if(names.begin(), names.end(), [name](const std::string& n) { return SameIgnoringCase(n, name); });
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

Recordset::Recordset() : fields_(*this) {}
// Defined here because the header only declares the cursor types, and unique_ptr needs the
// complete type to delete one.
Recordset::~Recordset() = default;

void Recordset::Open(Connection& connection, const std::string& sql, const std::vector<Variant>& parameters,
                     CursorType cursor, LockType lock) {
  if (cursor_) throw Error(kUnspecifiedError, "The recordset is already open.");
  if (lock != LockType::ReadOnly) throw Error(kNotSupported, CodeMeaning(kNotSupported));
  auto statement = std::make_unique<Statement>(connection, sql, parameters);
  if (cursor == CursorType::ForwardOnly) {
    cursor_ = std::make_unique<detail::ForwardCursor>(std::move(statement));
  } else {
    // With no writer and no batch mode, the rows of a query can be moved through but not written.
    auto buffered = std::make_unique<detail::BufferedCursor>(std::move(statement), nullptr, false);
    // Taken before the move, which leaves the local pointer null and keeps only the base type in
    // cursor_.
    buffered_ = buffered.get();
    cursor_ = std::move(buffered);
  }
}

void Recordset::OpenTable(Connection& connection, const std::string& name, CursorType cursor, LockType lock,
                          const std::vector<Criterion>& where) {
  if (cursor_) throw Error(kUnspecifiedError, "The recordset is already open.");
  const detail::TableObject object = detail::FindTableObject(connection, name);
  const bool writable = lock != LockType::ReadOnly;
  // Refused before a statement is built, so the recordset stays closed and can be opened again
  // with other arguments.
  if (writable && (cursor == CursorType::ForwardOnly || object.isView)) {
    throw Error(kNotSupported, CodeMeaning(kNotSupported));
  }
  auto statement = std::make_unique<Statement>(connection, detail::SelectAllSql(object, where, writable),
                                               detail::CriterionValues(where));
  if (cursor == CursorType::ForwardOnly) {
    cursor_ = std::make_unique<detail::ForwardCursor>(std::move(statement));
    return;
  }
  std::unique_ptr<detail::TableWriter> writer;
  if (writable) {
    std::vector<std::string> columns;
    // Starts at 1 because the first column of the writable select is not handed to the writer: a
    // result of four columns gives it three names.
    for (int i = 1; i < statement->ColumnCount(); ++i) columns.push_back(statement->ColumnName(i));
    // Takes the name from the object found, not the caller's, whose letter case may differ.
    writer = std::make_unique<detail::TableWriter>(connection, object.name, std::move(columns));
  }
  auto buffered = std::make_unique<detail::BufferedCursor>(std::move(statement), std::move(writer),
                                                           lock == LockType::BatchOptimistic);
  buffered_ = buffered.get();
  cursor_ = std::move(buffered);
}

void Recordset::Close() {
  // Cleared together with the cursor it points into; left set, it would dangle, and a forward-only
  // cursor opened next would pass for a buffered one.
  buffered_ = nullptr;
  cursor_.reset();
}

bool Recordset::Eof() const { return !cursor_ || cursor_->Eof(); }

void Recordset::MoveNext() {
  if (!cursor_) Closed();
  cursor_->MoveNext();
}

detail::BufferedCursor& Recordset::Buffered() const {
  // Tested first, so that a closed recordset is told apart from an open forward-only one, as
  // buffered_ is null in both.
  if (!cursor_) Closed();
  if (!buffered_) throw Error(kNotSupported, CodeMeaning(kNotSupported));
  return *buffered_;
}

int Recordset::FieldIndex(std::string_view name) const {
  const int index = fields_.IndexOf(name);
  if (index < 0) throw Error(kItemNotFound, CodeMeaning(kItemNotFound));
  return index;
}

void Recordset::MoveFirst() { Buffered().MoveFirst(); }
void Recordset::MoveLast() { Buffered().MoveLast(); }
std::int64_t Recordset::RecordCount() { return Buffered().RecordCount(); }
// Buffered() is evaluated before the argument, so a closed or forward-only recordset reports that
// state and not an unknown field.
void Recordset::Find(std::string_view field, const Variant& value) { Buffered().Find(FieldIndex(field), value); }
void Recordset::AddNew() { Buffered().AddNew(); }
void Recordset::SetField(std::string_view field, Variant value) { Buffered().SetValue(FieldIndex(field), std::move(value)); }
void Recordset::Update() { Buffered().Update(); }
void Recordset::CancelUpdate() { Buffered().CancelUpdate(); }
void Recordset::Delete() { Buffered().Delete(); }
void Recordset::UpdateBatch() { Buffered().UpdateBatch(); }
void Recordset::CancelBatch() { Buffered().CancelBatch(); }

}  // namespace qor::ado
