#include "data/kept_connection.h"

#include <optional>

#include "data/file_snapshot.h"

namespace qor::calc {

namespace {

struct Kept {
  std::unique_ptr<qor::ado::Connection> connection;
  std::string absolutePath;
  FileSnapshot file;
};

Kept& KeptOne() {
  static Kept kept;
  return kept;
}

}  // namespace

std::unique_ptr<qor::ado::Connection> TakeKeptConnection(const std::string& path) {
  Kept& kept = KeptOne();
  if (!kept.connection) return nullptr;
  if (AbsoluteFilePath(path) != kept.absolutePath || !kept.file.StillMatches(path)) {
    CloseKeptConnection();
    return nullptr;
  }
  std::unique_ptr<qor::ado::Connection> connection = std::move(kept.connection);
  connection->ClearErrors();
  connection->SetBusyTimeout(qor::ado::Connection::kDefaultBusyTimeoutMs);
  return connection;
}

void KeepConnection(std::unique_ptr<qor::ado::Connection> connection, const std::string& path) {
  CloseKeptConnection();
  if (!connection || !connection->IsOpen() || connection->InTransaction() ||
      connection->StatementInProgress())
    return;
  const std::optional<FileSnapshot> file = FileSnapshot::Of(path);
  std::string absolutePath = AbsoluteFilePath(path);
  if (!file || absolutePath.empty()) return;
  Kept& kept = KeptOne();
  kept.connection = std::move(connection);
  kept.absolutePath = std::move(absolutePath);
  kept.file = *file;
}

void CloseKeptConnection() {
  Kept& kept = KeptOne();
  kept.connection.reset();
  kept.absolutePath.clear();
}

}  // namespace qor::calc
