#include "dbinterface/database_refusal.h"

#include <filesystem>

#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_journal.h"
#include "records/program_names.h"

namespace qor::dbm {
namespace {

// The engine's own words for a write that found no room, for a disk that failed, and for a change
// refused since the file or its folder cannot be written.
constexpr char kEngineDiskFull[] = "database or disk is full";
constexpr char kEngineDiskFailed[] = "disk I/O error";
constexpr char kEngineReadOnly[] = "attempt to write a readonly database";

std::string SecondsText(int milliseconds) {
  const int seconds = milliseconds / 1000;
  if (milliseconds % 1000 != 0) return std::to_string(milliseconds) + " milliseconds";
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string RecordNotChangedText(RecordChange change) {
  return change == RecordChange::Store ? "nothing of the record was stored." : "the record was not deleted.";
}

// The refusal of a database that cannot be written: its file (ReadOnly) or its folder.
[[noreturn]] void RaiseUnwritable(const std::string& path, ado::FileRefusal refusal, RecordChange change) {
  const std::string recordChanged =
      change == RecordChange::Store ? " record can be stored in it." : " record can be deleted from it.";
  const std::string folder = std::filesystem::path(path).parent_path().string();
  throw ado::Error(kDatabaseUnwritable,
                   refusal == ado::FileRefusal::ReadOnly
                       ? "The database " + path + " is read-only: no" + recordChanged
                       : "The database " + path + " cannot be written: its folder " + folder +
                             " is read-only, so the log beside the database cannot be made there. No" + recordChanged,
                   kProductName);
}

// What the connection's error list says of the database's file: the refusal of the last failure.
ado::FileRefusal ListedRefusal(const ado::Connection& connection) {
  const auto& errors = connection.Errors();
  return errors.empty() ? ado::FileRefusal::None : ado::RefusalOf(errors.front());
}

}  // namespace

std::string HeldDatabaseText(const std::string& path, int waitMs, const std::string& consequence) {
  return "The database " + path + " is held by another program and did not become free within " +
         SecondsText(waitMs) + ": " + consequence + ".";
}

bool HeldByAnotherProgram(const ado::Connection& connection) {
  return ListedRefusal(connection) == ado::FileRefusal::HeldByAnotherProgram;
}

bool RefusedWhateverTheRecord(const ado::Error& error) {
  const std::string& words = error.Description();
  return words == kEngineDiskFull || words == kEngineDiskFailed || words == kEngineReadOnly;
}

void RaiseNamedRefusal(const ado::Error& error, const ado::Connection& connection, std::optional<RecordChange> change) {
  const std::string& path = connection.DataSource();
  const ado::FileRefusal listed = ListedRefusal(connection);
  if (listed == ado::FileRefusal::HeldByAnotherProgram)
    throw ado::Error(error.Code(), HeldDatabaseText(path, connection.BusyTimeout()), error.Source());
  if (!change) return;
  const std::string& words = error.Description();
  if (listed == ado::FileRefusal::ReadOnly || listed == ado::FileRefusal::FolderReadOnly)
    RaiseUnwritable(path, listed, *change);
  // A file that the engine opened read-only, also when the list no longer tells.
  if (connection.ReadOnly() && words == kEngineReadOnly) RaiseUnwritable(path, ado::FileRefusal::ReadOnly, *change);
  // A sync that found no room fails with the words of an input/output error; the list tells it then.
  std::string disk;
  if (words == kEngineDiskFull || listed == ado::FileRefusal::DiskFull)
    disk = "is full";
  else if (words == kEngineDiskFailed || listed == ado::FileRefusal::DiskError)
    disk = "reported an input/output error";
  else
    return;
  throw ado::Error(error.Code(), "The disk of the database " + path + " " + disk + ": " + RecordNotChangedText(*change),
                   error.Source());
}

void RefuseAnUnwritableDatabase(ado::Connection& connection, RecordChange change) {
  // A file opened read-only is refused without a try: one in write-ahead logging may take the switch.
  if (connection.ReadOnly()) RaiseUnwritable(connection.DataSource(), ado::FileRefusal::ReadOnly, change);
  NamingARefusingDatabase(connection, change, [&] { UseWriteAheadLog(connection); });
}

}  // namespace qor::dbm
