#pragma once
// The rows of a query, read one after another. After Open the first row is current; Fields shows
// the current row and stays bound to the recordset, so after MoveNext it shows the new row.
// A recordset must be closed or destroyed before its connection.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ado/connection.h"
#include "ado/variant.h"

namespace qor::ado {

// How rows are reached and whether they can be changed. Only the forward-only, read-only pairing
// is offered so far; Open refuses the others.
enum class CursorType { ForwardOnly, Static, Keyset, Dynamic };
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };

class Statement;
class Recordset;

class Fields {
public:
  int Count() const;
  std::string Name(int index) const;
  // The value of a field of the current row, by 0-based index or by name (case-blind). Throws
  // Error: no current row, or no such field.
  const Variant& Item(int index) const;
  const Variant& Item(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 when there is no such field

private:
  friend class Recordset;
  explicit Fields(const Recordset& recordset) : recordset_(recordset) {}
  const Recordset& recordset_;
};

class Recordset {
public:
  Recordset();
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Runs the SQL text with its '?' parameters bound in order. Throws Error.
  void Open(Connection& connection, const std::string& sql, const std::vector<Variant>& parameters = {},
            CursorType cursor = CursorType::ForwardOnly, LockType lock = LockType::ReadOnly);
  void Close();  // does nothing when the recordset is not open
  bool IsOpen() const { return statement_ != nullptr; }

  bool Eof() const;  // true also when the recordset is not open
  void MoveNext();   // throws Error at the end or when not open
  const Fields& GetFields() const { return fields_; }

private:
  friend class Fields;
  void Fetch();

  std::unique_ptr<Statement> statement_;
  std::vector<std::string> names_;
  std::vector<Variant> row_;
  bool eof_ = true;
  Fields fields_;
};

}  // namespace qor::ado
