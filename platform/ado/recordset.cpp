#include "ado/recordset.h"

#include <algorithm>

#include "ado/statement.h"
#include "ado/text_compare.h"

namespace qor::ado {
int Fields::Count() const { return static_cast<int>(recordset_.names_.size()); }

std::string Fields::Name(int index) const {
  if (index < 0 || index >= Count()) throw Error(kItemNotFound, CodeMeaning(kItemNotFound));
  return recordset_.names_[static_cast<std::size_t>(index)];
}

const Variant& Fields::Item(int index) const {
  if (recordset_.eof_) throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord));
  if (index < 0 || index >= Count()) throw Error(kItemNotFound, CodeMeaning(kItemNotFound));
  return recordset_.row_[static_cast<std::size_t>(index)];
}

const Variant& Fields::Item(std::string_view name) const {
  const int index = IndexOf(name);
  if (index < 0) throw Error(kItemNotFound, CodeMeaning(kItemNotFound));
  return Item(index);
}

int Fields::IndexOf(std::string_view name) const {
  const auto& names = recordset_.names_;
  const auto found = std::find_if(names.begin(), names.end(), [name](const std::string& n) { return SameIgnoringCase(n, name); });
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

Recordset::Recordset() : fields_(*this) {}
Recordset::~Recordset() = default;

void Recordset::Open(Connection& connection, const std::string& sql, const std::vector<Variant>& parameters,
                     CursorType cursor, LockType lock) {
  if (statement_) throw Error(kUnspecifiedError, "The recordset is already open.");
  if (cursor != CursorType::ForwardOnly || lock != LockType::ReadOnly) {
    throw Error(kNotSupported, CodeMeaning(kNotSupported));
  }
  auto statement = std::make_unique<Statement>(connection, sql, parameters);
  names_.clear();
  for (int i = 0; i < statement->ColumnCount(); ++i) names_.push_back(statement->ColumnName(i));
  statement_ = std::move(statement);
  try {
    Fetch();
  } catch (...) {
    Close();
    throw;
  }
}

void Recordset::Close() {
  statement_.reset();
  names_.clear();
  row_.clear();
  eof_ = true;
}

bool Recordset::Eof() const { return eof_; }

void Recordset::MoveNext() {
  if (!statement_) throw Error(kObjectClosed, CodeMeaning(kObjectClosed));
  if (eof_) throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord));
  Fetch();
}

void Recordset::Fetch() {
  row_.clear();
  eof_ = !statement_->Step();
  if (eof_) return;
  for (int i = 0; i < statement_->ColumnCount(); ++i) row_.push_back(statement_->Column(i));
}

}  // namespace qor::ado
