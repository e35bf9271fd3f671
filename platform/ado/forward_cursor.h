#pragma once
// Rows read one after another straight from the engine, each once: the forward-only, read-only
// recordset.

#include <memory>

#include "ado/row_cursor.h"
#include "ado/statement.h"

namespace qor::ado::detail {

class ForwardCursor final : public RowCursor {
public:
  // Runs the statement up to its first row. Throws Error.
  explicit ForwardCursor(std::unique_ptr<Statement> statement);

  const std::vector<std::string>& Names() const override { return names_; }
  bool Eof() override { return eof_; }
  const std::vector<Variant>& CurrentRow() override;
  void MoveNext() override;

private:
  void Fetch();

  std::unique_ptr<Statement> statement_;
  std::vector<std::string> names_;
  std::vector<Variant> row_;
  bool eof_ = true;
};

}  // namespace qor::ado::detail
