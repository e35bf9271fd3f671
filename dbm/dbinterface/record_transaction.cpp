#include "dbinterface/record_transaction.h"

namespace qor::dbm {
namespace {

ado::Connection& WithFastCommits(ado::Connection& connection) {
  if (connection.InTransaction()) return connection;  // neither setting may change inside a transaction
  try {
    connection.Execute("PRAGMA journal_mode = WAL;");
    connection.Execute("PRAGMA synchronous = NORMAL;");
  } catch (const ado::Error&) {
    // The database keeps its journal and synchronisation: the writes are as safe, only slower.
  }
  return connection;
}

}  // namespace

RecordTransaction::RecordTransaction(ado::Connection& connection) : savepoint_(WithFastCommits(connection)) {}

void RecordTransaction::Commit() { savepoint_.Release(); }

}  // namespace qor::dbm
