/*
 * Opens a savepoint when the connection is already in a transaction, else a write transaction of
 * its own; Commit ends whichever was opened.
 */
#include "dbinterface/record_transaction.h"

#include "dbinterface/database_journal.h"
#include "dbinterface/database_refusal.h"

namespace qor::dbm {

RecordTransaction::RecordTransaction(ado::Connection& connection) : connection_(connection) {
  if (connection.InTransaction()) {
    savepoint_.emplace(connection);
  } else {
    // Has to come before the transaction begins: SQLite cannot switch to write-ahead logging
    // inside one.
    UseWriteAheadLog(connection);
    NamingAHeldDatabase(connection, [&] { transaction_.emplace(connection, connection.BusyTimeout()); });
  }
}

void RecordTransaction::Commit() {
  if (transaction_) NamingAHeldDatabase(connection_, [this] { transaction_->Commit(); });
  if (savepoint_) savepoint_->Release();
}

}  // namespace qor::dbm
