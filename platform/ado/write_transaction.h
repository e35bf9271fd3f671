#pragma once
// A transaction that takes the database's write lock as it begins (BEGIN IMMEDIATE), so that its
// writes never fail for a lock that another connection's writer holds: a transaction that first reads
// and then writes cannot wait for such a writer (the engine refuses at once to avoid a deadlock),
// while one that asks for the write lock before reading waits for it like any other statement.
// Commit keeps the changes; the guard takes them back when it ends without a commit (also when an
// exception leaves the scope). While it lives, nothing is written outside it: once the engine has
// ended the transaction itself after a failure, the writes that follow fail (kTransactionEnded)
// instead of each being kept on its own, and so does Commit.

#include "ado/connection.h"

namespace qor::ado {

class WriteTransaction {
public:
  // Waits up to lockWaitMs for the write lock (the connection's busy timeout is restored afterwards).
  // Throws Error, a locked database among them.
  WriteTransaction(Connection& connection, int lockWaitMs);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  // Keeps the changes; throws Error, and the changes are then taken back.
  void Commit();
  // Takes the changes back; throws Error.
  void Rollback();

private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace qor::ado
