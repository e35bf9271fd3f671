#pragma once
// One exported call from Connect to Disconnect, and the messages its road shows: a missing table,
// an unknown identifier and a failed write-back. The call's writes are one transaction, which takes
// the database's write lock as the call starts: a call of another program on the same database is
// waited for (up to DatabaseWait()), so that no write-back fails for a lock. Finish keeps the writes
// when every write-back succeeded and takes them back otherwise; a call that ends without Finish (an
// exception) takes them back. Whatever way the call leaves, it ends disconnected.

#include <cstdint>
#include <optional>
#include <string>

#include "ado/write_transaction.h"
#include "entry/connection.h"

namespace qor::calc {

class ExportCall {
public:
  // Connects to the calculation database of the calling program's folder and starts the transaction;
  // a database that another program holds beyond the wait, or a transaction that cannot start, is
  // shown and the call is not connected.
  explicit ExportCall(std::string exportName);
  ~ExportCall();
  ExportCall(const ExportCall&) = delete;
  ExportCall& operator=(const ExportCall&) = delete;

  bool Connected() const { return database_ != nullptr; }

  // The table of a pane or shading export: null when the call is not connected (nothing shown) or
  // after "<class> is not available".
  template <typename TableType>
  TableType* ElementTable(const TableSlot<TableType>& (QorDB::*slot)() const) const {
    return database_ ? (database_->*slot)().Required() : nullptr;
  }
  // The same for a system export; a non-zero fullGrid first switches the angle grid to 19 angles
  // for the rest of the call.
  template <typename TableType>
  TableType* SystemTable(const TableSlot<TableType>& (QorDB::*slot)() const, std::int32_t fullGrid) const {
    if (database_ && fullGrid != 0) SwitchToFullGrid();
    return ElementTable(slot);
  }
  // The record, or null after "Unknown id: no <kind> <id>" (kind: "pane", "transparent system", ...).
  template <typename RecordType>
  RecordType* Record(RecordType* record, const char* kind, std::int32_t id) const {
    if (!record) ShowUnknownId(kind, id);
    return record;
  }
  // Shows "Write error in <export>" when the write-back returned 0 (unless the call has said why the
  // database refused it); the call goes on, and its writes are taken back at its end.
  void CheckWriteBack(int result) const;

  // Ends the transaction: keeps the call's writes, or takes them back after a failed write-back or
  // once the call has run out of memory.
  // A failure of the database here is shown. True when the call's writes were kept.
  bool Finish();

private:
  // Every call starts on the grid of 10 angles, whatever an earlier call of the process switched it
  // to, so that its outputs have the angles that it asks for or that its records need (19 with a
  // shading), and with its boxes shown, whatever an earlier call ran out of; then connects.
  static QorDB* ConnectOnTenAngles();
  static void SwitchToFullGrid();
  static void ShowUnknownId(const char* kind, std::int32_t id);

  std::string exportName_;
  QorDB* database_;  // null: not connected
  std::optional<qor::ado::WriteTransaction> transaction_;
};

}  // namespace qor::calc
