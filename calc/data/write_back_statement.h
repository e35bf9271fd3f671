#pragma once
// The write-back of one row, "UPDATE <name> SET <column> = ?, ... WHERE <keys>;" with its values (the
// SET values, then those of the keys), run so that a row that holds those values already is left
// alone: the engine would otherwise rewrite the row's keys and journal, write and sync the file for
// values that stay the same. Whether the row is there at all is then asked separately.

#include <optional>

#include "data/table_column.h"

namespace qor::calc {

struct WriteBackStatements {
  BoundStatement update;  // changes the row only where one of its values differs
  BoundStatement count;   // the number of rows the keys select
};

// The two statements, or none when the statement is not of that shape (it is then run as it is).
std::optional<WriteBackStatements> UnlessUnchanged(const BoundStatement& update);

}  // namespace qor::calc
