#include "dbinterface/record_transaction.h"

#include "dbinterface/database_journal.h"

namespace qor::dbm {

RecordTransaction::RecordTransaction(ado::Connection& connection) {
  if (connection.InTransaction()) {
    savepoint_.emplace(connection);
  } else {
    UseWriteAheadLog(connection);
    transaction_.emplace(connection, connection.BusyTimeout());
  }
}

void RecordTransaction::Commit() {
  if (transaction_) transaction_->Commit();
  if (savepoint_) savepoint_->Release();
}

}  // namespace qor::dbm
