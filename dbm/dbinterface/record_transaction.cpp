#include "dbinterface/record_transaction.h"

#include "dbinterface/database_journal.h"

namespace qor::dbm {
namespace {

ado::Connection& WithFastCommits(ado::Connection& connection) {
  UseWriteAheadLog(connection);
  return connection;
}

}  // namespace

RecordTransaction::RecordTransaction(ado::Connection& connection) : savepoint_(WithFastCommits(connection)) {}

void RecordTransaction::Commit() { savepoint_.Release(); }

}  // namespace qor::dbm
