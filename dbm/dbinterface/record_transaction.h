#pragma once
// The writes of one record (a pane at one angle with its angle and spectral rows, a shading with all
// its rows, a frame, a delete) in one transaction: kept by Commit, taken back when the guard ends
// without it, so a failure leaves nothing of the record behind. A caller that writes several records
// as one (the paste, the angles of one pane) opens one around them: the records' own transactions
// nest in it, and a failure of any of them can take all of them back.
//
// The outermost one takes the database's write lock as it begins, waiting for it as long as the
// connection waits for a lock: a record reads (names, keys) before it writes, and a transaction that
// has read cannot wait for the lock of another program's writer (the calculation library's), nor
// write after that writer's commit; it would fail at once with "database is locked". A lock still
// held by another program after the wait fails with a description that says so, naming the database.
//
// Before its first write a database is switched to write-ahead logging and the connection to normal
// synchronisation (database_journal.h): a commit then no longer waits for the disk. A crash of the
// program loses nothing that was committed, and a power failure can lose only the last commits,
// never part of a record. Closing the database returns it to the rollback journal. A database that
// cannot be written (its file or its folder read-only) fails there, as its first write would.

#include <optional>

#include "ado/connection.h"
#include "ado/savepoint.h"
#include "ado/write_transaction.h"

namespace qor::dbm {

class RecordTransaction {
public:
  explicit RecordTransaction(ado::Connection& connection);  // throws ado::Error
  void Commit();                                            // throws ado::Error

private:
  ado::Connection& connection_;
  std::optional<ado::WriteTransaction> transaction_;  // the outermost
  std::optional<ado::Savepoint> savepoint_;           // one inside the caller's transaction
};

}  // namespace qor::dbm
