#include "data/kept_connection.h"

#include <new>
#include <optional>

#include <unistd.h>

#include "ado/statement.h"
#include "data/file_snapshot.h"

namespace qor::calc {

namespace {

struct Kept {
  Kept() = default;
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
  // A forked child that ends leaves the connection it inherited alone, as it does while it runs.
  ~Kept() {
    if (process != getpid()) static_cast<void>(connection.release());
  }

  std::unique_ptr<qor::ado::Connection> connection;
  std::string absolutePath;
  FileSnapshot file;
  pid_t process = 0;  // that kept it
};

Kept& KeptOne() {
  static Kept kept;
  return kept;
}

// A database in write-ahead-log mode has two files beside it while a connection is open on it: a
// connection kept open would leave them behind when the database is removed or replaced, for the
// next database of that name to take up. A rollback journal exists only during a write, which ends
// with the call. When the mode cannot be had, the connection is not kept either.
bool WritesAheadLog(qor::ado::Connection& connection) {
  try {
    qor::ado::Statement mode(connection, "PRAGMA journal_mode;", {});
    if (!mode.Step()) return true;
    const std::string name = mode.Column(0).ToText();
    return name == "wal" || name == "WAL";
  } catch (const qor::ado::Error&) {
    return true;
  }
}

}  // namespace

std::unique_ptr<qor::ado::Connection> TakeKeptConnection(const std::string& path) {
  Kept& kept = KeptOne();
  if (!kept.connection) return nullptr;
  // A process forked after a call inherits the copy of its parent's connection, which the engine must
  // not use (nor close) in the child: the child leaves it alone and opens its own.
  if (kept.process != getpid()) {
    static_cast<void>(kept.connection.release());
    kept.absolutePath.clear();
    return nullptr;
  }
  const std::optional<FileSnapshot> now = FileSnapshot::Of(path);
  if (!now || AbsoluteFilePath(path) != kept.absolutePath || !kept.file.StillMatches(*now)) {
    CloseKeptConnection();
    return nullptr;
  }
  std::unique_ptr<qor::ado::Connection> connection = std::move(kept.connection);
  connection->ClearErrors();
  return connection;
}

void KeepConnection(std::unique_ptr<qor::ado::Connection> connection, const std::string& path) noexcept {
  CloseKeptConnection();
  try {
    if (!connection || !connection->IsOpen() || connection->InTransaction() ||
        connection->StatementInProgress() || WritesAheadLog(*connection))
      return;
    const std::optional<FileSnapshot> file = FileSnapshot::Of(path);
    std::string absolutePath = AbsoluteFilePath(path);
    if (!file || absolutePath.empty()) return;
    Kept& kept = KeptOne();
    kept.connection = std::move(connection);
    kept.absolutePath = std::move(absolutePath);
    kept.file = *file;
    kept.process = getpid();
  } catch (const std::bad_alloc&) {
    // Closed as it goes; the next call opens the file afresh.
  }
}

void CloseKeptConnection() {
  Kept& kept = KeptOne();
  kept.connection.reset();
  kept.absolutePath.clear();
}

}  // namespace qor::calc
