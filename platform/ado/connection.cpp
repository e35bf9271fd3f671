#include "ado/connection.h"

#include <sqlite3.h>

#include <algorithm>

#include "ado/statement.h"
#include "ado/text_compare.h"

namespace qor::ado {
namespace {

// How long a statement waits for a file that another process holds locked.
constexpr int kBusyTimeoutMs = 5000;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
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
  // Never SQLITE_OPEN_CREATE: a missing file stays missing.
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const int extended = db_ ? sqlite3_extended_errcode(db_) : rc;
    sqlite3_close(db_);
    db_ = nullptr;
    FailWith(extended, "Could not find file '" + path + "'.");
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  dataSource_ = path;
  try {
    Probe();
  } catch (...) {
    Close();
    throw;
  }
}

// A file that is not a database, or a database without any table, is refused at open.
void Connection::Probe() {
  int objects = 0;
  try {
    Statement count(*this, "SELECT count(*) FROM sqlite_master WHERE type = 'table';", {});
    if (count.Step()) objects = count.Column(0).ToLong();
  } catch (const Error&) {
    objects = 0;
  }
  if (objects == 0) FailWith(SQLITE_NOTADB, "Unrecognized database format '" + dataSource_ + "'.");
  errors_.clear();
}

void Connection::Close() {
  if (!db_) return;
  sqlite3_close_v2(db_);  // statements still in progress keep the engine alive until they end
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

bool Connection::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

sqlite3* Connection::Handle() const {
  if (!db_) throw Error(kObjectClosed, CodeMeaning(kObjectClosed));
  return db_;
}

void Connection::Fail(int resultCode) {
  const int extended = db_ ? sqlite3_extended_errcode(db_) : resultCode;
  FailWith(extended, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode));
}

void Connection::FailWith(long number, const std::string& description) {
  errors_ = {ProviderError{number, description}};
  throw Error(kUnspecifiedError, description, "SQLite");
}

}  // namespace qor::ado
