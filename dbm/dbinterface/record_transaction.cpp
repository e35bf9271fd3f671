#include "dbinterface/record_transaction.h"

#include <string>

#include "dbinterface/database_journal.h"

namespace qor::dbm {
namespace {

std::string SecondsText(int milliseconds) {
  const int seconds = milliseconds / 1000;
  if (milliseconds % 1000 != 0) return std::to_string(milliseconds) + " milliseconds";
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Runs a step of the transaction; a lock that another program held beyond the wait is named as what
// it is, as the calculation library names it, rather than by the engine's "database is locked".
template <class Step>
void NamingAHeldDatabase(ado::Connection& connection, int waitMs, Step step) {
  try {
    step();
  } catch (const ado::Error& error) {
    const auto& errors = connection.Errors();
    if (errors.empty() || ado::RefusalOf(errors.front()) != ado::FileRefusal::HeldByAnotherProgram) throw;
    throw ado::Error(error.Code(),
                     "The database " + connection.DataSource() +
                         " is held by another program and did not become free within " + SecondsText(waitMs) +
                         ": nothing is changed.",
                     error.Source());
  }
}

}  // namespace

RecordTransaction::RecordTransaction(ado::Connection& connection) : connection_(connection) {
  if (connection.InTransaction()) {
    savepoint_.emplace(connection);
  } else {
    UseWriteAheadLog(connection);
    NamingAHeldDatabase(connection, connection.BusyTimeout(),
                        [&] { transaction_.emplace(connection, connection.BusyTimeout()); });
  }
}

void RecordTransaction::Commit() {
  if (transaction_) NamingAHeldDatabase(connection_, connection_.BusyTimeout(), [this] { transaction_->Commit(); });
  if (savepoint_) savepoint_->Release();
}

}  // namespace qor::dbm
