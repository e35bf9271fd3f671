#pragma once
// One prepared statement of a connection with its parameters bound: the engine-facing part of the
// connection and the recordsets. A statement of the same text that ran before on the connection is
// taken from its cache instead of being prepared again, and goes back there when it ends.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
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
  // Makes the statement ready to run again with other values (as many as it has placeholders).
  void Rebind(const std::vector<Variant>& parameters);
  int ColumnCount() const;
  std::string ColumnName(int index) const;
  Variant Column(int index) const;  // typed by the column's declared type
  // The number a column stored as one holds, as Column(index).ToDouble() reads it, without making
  // its value; none for a NULL, a text or a blob, which Column gives.
  std::optional<double> ColumnNumber(int index) const;
  std::int64_t ColumnInteger(int index) const;  // the column's value as a 64-bit integer

private:
  void BindAll(const std::vector<Variant>& parameters, const std::string& sql);

  Connection& connection_;
  std::weak_ptr<StatementCache> cache_;
  sqlite3_stmt* stmt_ = nullptr;
  std::chrono::steady_clock::duration used_{};  // engine time of the current run
  // The value type each column's declared type stands for, found at the first column read of a run.
  mutable std::vector<ValueType> declaredTypes_;
};

}  // namespace qor::ado
