#include "ado/connection.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

#include "ado/disk_room.h"
#include "ado/open_database_files.h"
#include "ado/other_programs_locks.h"
#include "ado/short_path.h"
#include "ado/statement.h"
#include "ado/statement_cache.h"
#include "ado/text_compare.h"
#include "process/process_environment.h"

namespace qor::ado {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// How many of the engine's virtual machine instructions run between two looks at the clock.
constexpr int kInstructionsBetweenClockReads = 1000;

// A statement that writes, or one that only begins or ends a transaction or savepoint (read-only to
// the engine, and without result columns).
bool ChangesDatabaseOrTransaction(sqlite3_stmt* statement) {
  return sqlite3_stmt_readonly(statement) == 0 || sqlite3_column_count(statement) == 0;
}

std::string DurationText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  if (ms % 1000 != 0) return std::to_string(ms) + " milliseconds";
  return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

}  // namespace

std::string ConnectionStringValue(const std::string& connectionString, const std::string& key) {
  std::size_t start = 0;
  while (start <= connectionString.size()) {
    const std::size_t end = std::min(connectionString.find(';', start), connectionString.size());
    const std::string part = connectionString.substr(start, end - start);
    const std::size_t equals = part.find('=');
    if (equals != std::string::npos && SameIgnoringCase(Trimmed(part.substr(0, equals)), key)) {
      return Trimmed(part.substr(equals + 1));
    }
    start = end + 1;
  }
  return "";
}

Connection::~Connection() { Close(); }

void Connection::Open(const std::string& connectionString) {
  OpenFile(ConnectionStringValue(connectionString, "Data Source"), "");
}

void Connection::OpenFile(const std::string& path, const std::string& /*password*/) {
  errors_.clear();
  if (db_) throw Error(kUnspecifiedError, "The connection is already open.");
  if (path.empty()) throw Error(kUnspecifiedError, "No database file is named.");
  // Only a regular file can be a database; opening a named pipe or a device could wait for ever.
  struct stat file {};
  if (::stat(path.c_str(), &file) == 0 && !S_ISREG(file.st_mode))
    FailWith(SQLITE_NOTADB, "Unrecognized database format '" + path + "'.");
  // Never SQLITE_OPEN_CREATE: a missing file stays missing. A connection is used by one thread at a
  // time (the library's calls are claimed one at a time, the database manager has one thread), so
  // the engine does not lock the connection at each of its calls, a read of every column included.
  auto shortPath = std::make_unique<ShortPath>(path);
  const int rc = sqlite3_open_v2(shortPath->Name().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                 shortPath->Vfs());
  if (rc != SQLITE_OK) {
    const int extended = db_ ? sqlite3_extended_errcode(db_) : rc;
    sqlite3_close(db_);
    db_ = nullptr;
    FailWith(extended, "Could not find file '" + path + "'.");
  }
  // The engine opens the file read-only when it cannot open it for writing, for whatever reason. A
  // file that the system lets this process write was refused by a failure of the system, an
  // input/output error of its disk: the open fails, so that the next one tries again, and no
  // connection is left on which every write is refused as if the file were read-only.
  if (sqlite3_db_readonly(db_, "main") == 1 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) {
    sqlite3_close(db_);
    db_ = nullptr;
    FailWith(SQLITE_IOERR, "The database file '" + path + "' could not be opened for writing.");
  }
  shortPath_ = std::move(shortPath);
  AddOpenDatabase(this, sqlite3_db_filename(db_, "main"));
  statements_ = std::make_shared<StatementCache>(db_);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &Connection::WaitWhileBusy, this);
  WatchQueryTime();
  dataSource_ = path;
  try {
    Probe();
  } catch (...) {
    Close();
    throw;
  }
}

// A file that is not a database, or a database without any table, is refused at open. A database
// that another connection keeps locked beyond the busy wait is reported as locked, and any other
// failure of the engine as what it is.
void Connection::Probe() {
  int objects = 0;
  try {
    Statement count(*this, "SELECT count(*) FROM sqlite_master WHERE type = 'table';", {});
    if (count.Step()) objects = count.Column(0).ToLong();
  } catch (const Error&) {
    ProviderError failure = errors_.empty() ? ProviderError{SQLITE_ERROR, {}} : errors_.front();
    const int primary = static_cast<int>(failure.number & 0xFF);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
      failure.description = "The database '" + dataSource_ + "' is locked by another connection: " +
                            sqlite3_errstr(primary) + ".";
      FailWith(std::move(failure));
    }
    if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) throw;
  }
  if (objects == 0) FailWith(SQLITE_NOTADB, "Unrecognized database format '" + dataSource_ + "'.");
  errors_.clear();
}

void Connection::Close() {
  if (!db_) return;
  statements_.reset();  // finalizes the kept statements
  // Statements still in progress keep the engine alive until they end; the folder of a short
  // path then stays open for it, until the process ends.
  const bool keptByEngine = sqlite3_close(db_) != SQLITE_OK;
  CloseOpenDatabase(this, keptByEngine);
  if (keptByEngine) {
    sqlite3_close_v2(db_);
    if (shortPath_) {
      static std::vector<std::unique_ptr<ShortPath>> kept;
      try {
        kept.push_back(std::move(shortPath_));
      } catch (const std::bad_alloc&) {
        static_cast<void>(shortPath_.release());  // left open all the same, unlisted
      }
    }
  }
  shortPath_.reset();
  db_ = nullptr;
  dataSource_.clear();
}

std::int64_t Connection::Execute(const std::string& sql, const std::vector<Variant>& parameters) {
  Statement statement(*this, sql, parameters);
  // Counted over the whole connection, so that the rows an INSTEAD OF trigger changes count too.
  const sqlite3_int64 before = sqlite3_total_changes64(db_);
  while (statement.Step()) {
  }
  return sqlite3_total_changes64(db_) - before;
}

void Connection::SetQueryTimeLimit(std::chrono::milliseconds limit) {
  queryTimeLimit_ = std::max(limit, std::chrono::milliseconds(0));
  if (db_) WatchQueryTime();
}

// The engine calls back while a statement runs when a limit is set; a step past its deadline is
// interrupted.
void Connection::WatchQueryTime() {
  if (queryTimeLimit_.count() > 0) {
    sqlite3_progress_handler(db_, kInstructionsBetweenClockReads, &Connection::StopOverdueStep, this);
  } else {
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  }
}

int Connection::StopOverdueStep(void* connection) {
  auto* self = static_cast<Connection*>(connection);
  if (std::chrono::steady_clock::now() < self->stepDeadline_) return 0;
  self->stepOverdue_ = true;
  return 1;
}

int Connection::Step(sqlite3_stmt* statement, std::chrono::steady_clock::duration& used) {
  if (writesInTransaction_ && sqlite3_get_autocommit(db_) != 0 && ChangesDatabaseOrTransaction(statement))
    FailWith(kTransactionEnded, "The transaction on the database '" + dataSource_ +
                                    "' was ended by an earlier failure: the statement was not run.");
  stepOverdue_ = false;
  // Without a limit nothing looks at the deadline or the time used: the step reads no clock.
  if (queryTimeLimit_.count() == 0) return sqlite3_step(statement);
  const auto start = std::chrono::steady_clock::now();
  stepDeadline_ = start + (queryTimeLimit_ - used);
  const int rc = sqlite3_step(statement);
  used += std::chrono::steady_clock::now() - start;
  return rc;
}

void Connection::SetBusyTimeout(int milliseconds) {
  busyTimeoutMs_ = milliseconds;
}

// The engine's own busy wait sleeps ever longer between its tries (up to 100 ms), so that a lock that
// another program gives up is often taken up late while several wait for it; this one tries again
// every millisecond until the busy timeout has passed.
int Connection::WaitWhileBusy(void* connection, int priorTries) {
  auto* self = static_cast<Connection*>(connection);
  const auto now = std::chrono::steady_clock::now();
  if (priorTries == 0) {
    self->busySince_ = self->othersFreeSince_ = now;
    self->heldByThisProgram_ = false;
  }
  const std::chrono::milliseconds timeout(self->busyTimeoutMs_);
  bool heldHere = false;
  if (self->waitOnlyForOtherPrograms_) {
    // A lock of another program met once (or one that cannot be looked for) starts the grace anew.
    if (LocksOfOtherPrograms(sqlite3_db_filename(self->db_, "main")) != OtherProgramsLocks::None)
      self->othersFreeSince_ = now;
    else
      heldHere = now - self->othersFreeSince_ >= std::min(kThisProgramsHoldGrace, timeout);
  }
  const bool waitedOut = now - self->busySince_ >= timeout;
  if (heldHere && (waitedOut || qor::process::OnlyThreadOfTheProgram())) {
    self->heldByThisProgram_ = true;
    return 0;
  }
  if (waitedOut) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

bool Connection::ReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool Connection::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

bool Connection::StatementInProgress() const {
  if (!db_) return false;
  for (sqlite3_stmt* statement = sqlite3_next_stmt(db_, nullptr); statement; statement = sqlite3_next_stmt(db_, statement))
    if (sqlite3_stmt_busy(statement)) return true;
  return false;
}

sqlite3* Connection::Handle() const {
  if (!db_) throw Error(kObjectClosed, CodeMeaning(kObjectClosed));
  return db_;
}

void Connection::Fail(int resultCode) {
  if ((resultCode & 0xFF) == SQLITE_INTERRUPT && stepOverdue_) {
    stepOverdue_ = false;
    FailWith(SQLITE_INTERRUPT, "Reading the database '" + dataSource_ + "' took longer than " +
                                   DurationText(queryTimeLimit_) + ": the query was stopped.");
  }
  if (!db_) FailWith(resultCode, sqlite3_errstr(resultCode));
  ProviderError error{sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
  const int primary = static_cast<int>(error.number & 0xFF);
  error.heldByThisProgram = primary == SQLITE_BUSY && heldByThisProgram_;
  heldByThisProgram_ = false;
  if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
    error.systemError = sqlite3_system_errno(db_);
    // The one file a statement opens is the journal beside the database (temporary files are kept
    // in memory).
    error.journal = primary == SQLITE_CANTOPEN;
    // The engine keeps no errno of a failed sync, and that of a journal it could not create is of
    // its last try, to open the journal read-only: a disk that has run full tells why.
    if (error.number != SQLITE_IOERR_NOMEM &&
        DiskFullAt(std::filesystem::path(sqlite3_db_filename(db_, "main")).parent_path().string()))
      error.systemError = ENOSPC;
  }
  FailWith(std::move(error));
}

void Connection::FailWith(long number, const std::string& description) { FailWith(ProviderError{number, description}); }

void Connection::FailWith(ProviderError error) {
  errors_ = {error};
  throw Error(kUnspecifiedError, error.description, "SQLite");
}

}  // namespace qor::ado
