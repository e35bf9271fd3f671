#include "dbinterface/database_refusal.h"

namespace qor::dbm {
namespace {

// The engine's own words for a write that found no room.
constexpr char kEngineDiskFull[] = "database or disk is full";

std::string SecondsText(int milliseconds) {
  const int seconds = milliseconds / 1000;
  if (milliseconds % 1000 != 0) return std::to_string(milliseconds) + " milliseconds";
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string FullDiskText(const std::string& path, RecordChange change) {
  return "The disk of the database " + path + " is full: " +
         (change == RecordChange::Store ? "nothing of the record was stored." : "the record was not deleted.");
}

}  // namespace

std::string HeldDatabaseText(const std::string& path, int waitMs, const std::string& consequence) {
  return "The database " + path + " is held by another program and did not become free within " +
         SecondsText(waitMs) + ": " + consequence + ".";
}

bool HeldByAnotherProgram(const ado::Connection& connection) {
  const auto& errors = connection.Errors();
  return !errors.empty() && ado::RefusalOf(errors.front()) == ado::FileRefusal::HeldByAnotherProgram;
}

bool DiskIsFull(const ado::Error& error) { return error.Description() == kEngineDiskFull; }

void RaiseNamedRefusal(const ado::Error& error, const ado::Connection& connection, std::optional<RecordChange> change) {
  if (HeldByAnotherProgram(connection))
    throw ado::Error(error.Code(), HeldDatabaseText(connection.DataSource(), connection.BusyTimeout()), error.Source());
  if (change && DiskIsFull(error))
    throw ado::Error(error.Code(), FullDiskText(connection.DataSource(), *change), error.Source());
}

}  // namespace qor::dbm
