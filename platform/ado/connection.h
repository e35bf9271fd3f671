#pragma once
// A connection to one existing database file, at any path the system can open. Opening never
// creates a file; a file that is not a database (a named pipe, a folder or a device among them) is
// refused at once, and one that another connection keeps locked is reported as locked. Several
// statements may be in progress on one connection: a read can stay open while other statements run.
// A time limit, when set, stops a query that runs longer.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ado/ado_error.h"
#include "ado/short_path.h"
#include "ado/variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qor::ado {

class StatementCache;

class Connection {
public:
  // How long a statement waits for a file that another connection holds locked.
  static constexpr int kDefaultBusyTimeoutMs = 5000;

  explicit Connection(int busyTimeoutMs = kDefaultBusyTimeoutMs) : busyTimeoutMs_(busyTimeoutMs) {}
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens the file that the connection string's "Data Source" names (keys are separated by ';',
  // compared case-blind; other keys such as the provider are accepted and not used). Throws Error.
  void Open(const std::string& connectionString);
  // Opens the database file at path, which is taken as it stands (a ';' in it is part of the name).
  // The engine's files carry no password of their own: a database password is accepted for the
  // kinds of database that have one and is neither checked nor kept. Throws Error.
  void OpenFile(const std::string& path, const std::string& password);
  void Close();  // does nothing when the connection is not open
  bool IsOpen() const { return db_ != nullptr; }
  // Whether the engine opened the file read-only, as it does when this process may not write it:
  // every change of the database is then refused. False when the connection is not open.
  bool ReadOnly() const;
  const std::string& DataSource() const { return dataSource_; }
  // Whether a transaction or savepoint is open on the connection.
  bool InTransaction() const;
  // Whether a statement of the connection is in the middle of its run (and so holds a lock).
  bool StatementInProgress() const;
  // While kept, a statement that would change the database, or begin or end a transaction, is not
  // run once the connection is out of its transaction: the engine ends a transaction itself after
  // some failures (a full disk, an I/O error, no memory, a lock it could not get), and what the
  // transaction's owner runs after them would otherwise be kept at once, statement by statement. The
  // statement fails with kTransactionEnded. Set by WriteTransaction for its lifetime.
  void KeepWritesInTransaction(bool keep) { writesInTransaction_ = keep; }
  // How long a statement waits for a file that another connection holds locked.
  int BusyTimeout() const { return busyTimeoutMs_; }
  void SetBusyTimeout(int milliseconds);
  // While set, a wait for the file that no other program has held a lock on for
  // kThisProgramsHoldGrace (or the whole busy timeout, when that is shorter) is for one of this
  // program's own connections, in a statement or transaction that the program has not ended. When
  // the waiting thread is the program's only thread (its helper threads aside), nothing can end the
  // hold while it waits: the wait ends at once. Else another thread may end it, and the wait goes
  // on to the busy timeout. Either failure says that this program holds the file
  // (ProviderError::heldByThisProgram).
  void WaitOnlyForOtherPrograms(bool only) { waitOnlyForOtherPrograms_ = only; }
  static constexpr std::chrono::milliseconds kThisProgramsHoldGrace{100};

  // Runs one statement with its '?' parameters bound in order and returns the number of rows it
  // changed, rows changed by INSTEAD OF triggers of a view included. Throws Error.
  std::int64_t Execute(const std::string& sql, const std::vector<Variant>& parameters = {});

  // Bounds the time that each run of a statement may spend in the engine, from its first step (after
  // it is prepared or bound anew) to its last: a run that takes longer is stopped and fails with a
  // description that names the database and the limit. Zero (the default) sets no bound. May be set
  // before or after the connection is opened.
  void SetQueryTimeLimit(std::chrono::milliseconds limit);

  // The provider error list of the last failed operation on this connection (empty after an
  // operation that succeeded).
  const std::vector<ProviderError>& Errors() const { return errors_; }

  // For the statements and recordsets of this library.
  sqlite3* Handle() const;                    // throws Error when the connection is not open
  // The statements kept for running again while the connection stays open; none when it is closed.
  std::weak_ptr<StatementCache> Statements() const { return statements_; }
  [[noreturn]] void Fail(int resultCode);     // records the engine's error and throws it
  // One step of a statement of this connection within what is left of the time limit, given the
  // engine time its run has used so far (which grows by this step's). Without a limit the clock is
  // not read and the time used stays as it is: a limit set during a run bounds the steps taken after.
  // The step's result code.
  int Step(sqlite3_stmt* statement, std::chrono::steady_clock::duration& used);
  void ClearErrors() { errors_.clear(); }
  // Puts back the error list of a failure after the statements that cleaned up after it.
  void RestoreErrors(std::vector<ProviderError> errors) { errors_ = std::move(errors); }

private:
  [[noreturn]] void FailWith(long number, const std::string& description);
  [[noreturn]] void FailWith(ProviderError error);
  void Probe();
  static int WaitWhileBusy(void* connection, int priorTries);  // the engine's busy handler
  void WatchQueryTime();
  static int StopOverdueStep(void* connection);

  int busyTimeoutMs_;
  std::chrono::steady_clock::time_point busySince_;  // the start of the current busy wait
  bool waitOnlyForOtherPrograms_ = false;
  std::chrono::steady_clock::time_point othersFreeSince_;  // no other program has held a lock since
  bool heldByThisProgram_ = false;  // the current busy wait was given up for this program's own hold
  std::chrono::milliseconds queryTimeLimit_{0};
  std::chrono::steady_clock::time_point stepDeadline_;
  bool stepOverdue_ = false;
  bool writesInTransaction_ = false;
  std::unique_ptr<ShortPath> shortPath_;  // the name SQLite knows the file by, while open
  sqlite3* db_ = nullptr;
  std::shared_ptr<StatementCache> statements_;  // while open
  std::string dataSource_;
  std::vector<ProviderError> errors_;
};

// The value of one key of a connection string ("" when the key is not there).
std::string ConnectionStringValue(const std::string& connectionString, const std::string& key);

}  // namespace qor::ado
