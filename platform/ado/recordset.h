#pragma once
// The rows of a query or a table. After Open the first row is current; Fields shows the current row
// and stays bound to the recordset, so after a move it shows the new row. A recordset must be
// closed or destroyed before its connection.
//
// Forward-only recordsets read their rows one after another from the engine. Static, keyset and
// dynamic recordsets hold their rows: they move in both directions, count their rows and Find. On
// a table they can also be written: with optimistic locking AddNew, Update (the row is stored at
// once) and Delete; with batch-optimistic locking the added rows wait for UpdateBatch, which stores
// all of them in one transaction or none, and CancelBatch discards them. A row begun with AddNew
// shows the AutoNumber key it will get before it is stored. Keyset and dynamic cursors are served
// alike: the rows are read once, when first needed, so that rows are added to a table without
// reading it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ado/connection.h"
#include "ado/table_object.h"
#include "ado/variant.h"

namespace qor::ado {

enum class CursorType { ForwardOnly, Static, Keyset, Dynamic };
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };

namespace detail {
class RowCursor;
class BufferedCursor;
}  // namespace detail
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

  // Runs the SQL text with its '?' parameters bound in order. Any cursor with read-only locking;
  // other locks are refused (kNotSupported). Throws Error.
  void Open(Connection& connection, const std::string& sql, const std::vector<Variant>& parameters = {},
            CursorType cursor = CursorType::ForwardOnly, LockType lock = LockType::ReadOnly);
  // Opens a table or stored query by name (case-blind) with all its columns, only the rows that meet
  // every criterion when there are any. A table's rows come in the order they were added. A
  // forward-only cursor and a stored query are read-only. Throws Error.
  void OpenTable(Connection& connection, const std::string& name, CursorType cursor, LockType lock,
                 const std::vector<Criterion>& where = {});
  void Close();  // does nothing when the recordset is not open; discards rows not stored
  bool IsOpen() const { return cursor_ != nullptr; }

  bool Eof() const;  // true also when the recordset is not open
  void MoveNext();   // throws Error at the end or when not open
  const Fields& GetFields() const { return fields_; }

  // The operations below throw Error(kNotSupported) on a forward-only recordset and, where they
  // write, on a read-only one; kObjectClosed when it is not open.
  void MoveFirst();  // throws Error when there are no rows
  void MoveLast();
  std::int64_t RecordCount();  // rows added and not yet stored count too
  // From the current row forward, the first row whose field matches the value: Null never matches,
  // numbers compare as numbers, texts without regard to letter case. Eof when there is none.
  void Find(std::string_view field, const Variant& value);

  void AddNew();  // begins a new row, which becomes current; ends the edit of an earlier new row
  // Gives a field of the row begun with AddNew a value; the AutoNumber key cannot be written. Fields
  // left alone take the table's defaults.
  void SetField(std::string_view field, Variant value);
  void Update();        // stores the new row (batch: keeps it for UpdateBatch); nothing when none
  void CancelUpdate();  // takes back the row begun with AddNew; the row current before is again
  void Delete();        // deletes the current stored row at once (optimistic locking only)
  void UpdateBatch();   // stores every added row in one transaction, or none (batch locking only)
  void CancelBatch();   // discards every added row not yet stored; the first row is current again

private:
  friend class Fields;
  detail::BufferedCursor& Buffered() const;
  int FieldIndex(std::string_view name) const;

  std::unique_ptr<detail::RowCursor> cursor_;
  detail::BufferedCursor* buffered_ = nullptr;  // cursor_ when it holds its rows
  Fields fields_;
};

}  // namespace qor::ado
