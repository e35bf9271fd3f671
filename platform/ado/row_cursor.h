#pragma once
// The row access that every kind of recordset offers: the column names, the current row and the
// step to the next one. The recordset and its fields reach the rows through it.

#include <string>
#include <vector>

#include "ado/variant.h"

namespace qor::ado::detail {

class RowCursor {
public:
  virtual ~RowCursor() = default;
  virtual const std::vector<std::string>& Names() const = 0;
  virtual bool Eof() = 0;
  // The values of the current row, one per name. Throws Error when there is no current row.
  virtual const std::vector<Variant>& CurrentRow() = 0;
  virtual void MoveNext() = 0;  // throws Error at the end
};

}  // namespace qor::ado::detail
