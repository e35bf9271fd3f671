#pragma once
// One prepared statement of a connection with its parameters bound: the engine-facing part of the
// connection and the recordsets.

#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/variant.h"

struct sqlite3_stmt;

namespace qor::ado {

class Statement {
public:
  // Prepares exactly one statement (a trailing ';' is allowed) and binds the parameters, whose
  // number must match the statement's placeholders. Throws Error.
  Statement(Connection& connection, const std::string& sql, const std::vector<Variant>& parameters);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Step();  // true: a row is current; false: done. Throws Error.
  int ColumnCount() const;
  std::string ColumnName(int index) const;
  Variant Column(int index) const;  // typed by the column's declared type

private:
  Connection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace qor::ado
