/*
 * Steps a statement one row at a time and holds only the current row; the constructor already
 * fetches the first, so Eof is settled before a caller asks.
 */
#include "ado/forward_cursor.h"

namespace qor::ado::detail {

ForwardCursor::ForwardCursor(std::unique_ptr<Statement> statement) : statement_(std::move(statement)) {
  for (int i = 0; i < statement_->ColumnCount(); ++i) names_.push_back(statement_->ColumnName(i));
  Fetch();
}

const std::vector<Variant>& ForwardCursor::CurrentRow() {
  if (eof_) throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord));
  return row_;
}

void ForwardCursor::MoveNext() {
  if (eof_) throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord));
  Fetch();
}

void ForwardCursor::Fetch() {
  // The same vector serves each row: uncleared, it would gain the new values behind the old ones,
  // and a reference from CurrentRow does not outlast a move.
  row_.clear();
  eof_ = !statement_->Step();
  if (eof_) return;
  for (int i = 0; i < statement_->ColumnCount(); ++i) row_.push_back(statement_->Column(i));
}

}  // namespace qor::ado::detail
