#include "ado/write_transaction.h"

#include <utility>
#include <vector>

namespace qor::ado {

WriteTransaction::WriteTransaction(Connection& connection, int lockWaitMs) : connection_(connection) {
  const int busyTimeoutMs = connection_.BusyTimeout();
  connection_.SetBusyTimeout(lockWaitMs);
  try {
    connection_.Execute("BEGIN IMMEDIATE;");
  } catch (const Error&) {
    connection_.SetBusyTimeout(busyTimeoutMs);
    throw;
  }
  connection_.SetBusyTimeout(busyTimeoutMs);
  connection_.KeepWritesInTransaction(true);
}

WriteTransaction::~WriteTransaction() {
  if (!open_) return;
  try {
    Rollback();
  } catch (...) {
    // The connection is gone or the engine ended the transaction itself: nothing is left to undo.
    // Without the memory to run the rollback, closing the connection takes the changes back.
  }
}

void WriteTransaction::Commit() {
  if (!open_) return;
  try {
    connection_.Execute("COMMIT;");
  } catch (const Error&) {
    // A commit that could not get the file (readers kept it beyond the busy wait) leaves the
    // transaction open: its changes are taken back, not left for a later statement to commit. The
    // error list stays that of the commit.
    std::vector<ProviderError> failure = connection_.Errors();
    try {
      Rollback();
    } catch (const Error&) {
    }
    connection_.RestoreErrors(std::move(failure));
    throw;
  }
  open_ = false;
  connection_.KeepWritesInTransaction(false);
}

void WriteTransaction::Rollback() {
  if (!open_) return;
  open_ = false;
  connection_.KeepWritesInTransaction(false);
  // Nothing is left to undo when the engine has ended the transaction itself.
  if (connection_.InTransaction()) connection_.Execute("ROLLBACK;");
}

}  // namespace qor::ado
