#pragma once
// The writes of an updatable recordset on its table: rows added with the columns that were given a
// value (the others take the table's defaults), rows deleted by rowid, and the AutoNumber that the
// next added row gets. Statements are prepared once per shape and reused.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/statement.h"
#include "ado/variant.h"

namespace qor::ado::detail {

class TableWriter {
public:
  // columns: the table's columns in the order the recordset shows them. Throws Error.
  TableWriter(Connection& connection, std::string table, std::vector<std::string> columns);

  Connection& GetConnection() const { return connection_; }
  // The index of the column whose values the engine assigns (an INTEGER PRIMARY KEY), or -1.
  int AutoNumberColumn() const { return autoNumber_; }
  // The key the next added row gets, above every key used so far and above highestPending, the
  // highest key of the rows added and not yet stored. Throws Error.
  std::int32_t NextAutoNumber(std::int64_t highestPending);

  // Adds a row with the values of the columns marked written; returns its rowid. Throws Error.
  std::int64_t Insert(const std::vector<Variant>& values, const std::vector<bool>& written);
  // The stored values of a row, one per column. Throws Error.
  std::vector<Variant> Read(std::int64_t rowid);
  // Deletes the row; throws Error when it is no longer there.
  void Delete(std::int64_t rowid);

private:
  Connection& connection_;
  std::string table_;
  std::vector<std::string> columns_;
  int autoNumber_ = -1;
  bool hasSequence_ = false;
  std::map<std::vector<bool>, std::unique_ptr<Statement>> inserts_;
  std::unique_ptr<Statement> read_;
};

}  // namespace qor::ado::detail
