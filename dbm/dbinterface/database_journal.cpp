#include "dbinterface/database_journal.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "ado/open_database_files.h"
#include "ado/recordset.h"
#include "records/program_names.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

// The start of a database file's header, and the place of its format version: 1 for the rollback
// journal, 2 for write-ahead logging.
constexpr char kHeaderText[] = "SQLite format 3";
constexpr std::size_t kWriteVersionOffset = 18;
constexpr char kRollbackJournalVersion = 1;

std::string JournalMode(ado::Connection& connection) {
  ado::Recordset rows;
  rows.Open(connection, "PRAGMA journal_mode;");
  return Utility::LowerAscii(rows.GetFields().Item(0).ToText());
}

bool InRollbackJournal(const std::filesystem::path& path) {
  std::array<char, kWriteVersionOffset + 1> header{};
  std::ifstream file(path, std::ios::binary);
  if (!file.read(header.data(), static_cast<std::streamsize>(header.size()))) return false;
  return std::memcmp(header.data(), kHeaderText, sizeof kHeaderText) == 0 &&
         header[kWriteVersionOffset] == kRollbackJournalVersion;
}

}  // namespace

void UseWriteAheadLog(ado::Connection& connection) {
  if (connection.InTransaction()) return;
  try {
    connection.Execute("PRAGMA journal_mode = WAL;");
    connection.Execute("PRAGMA synchronous = NORMAL;");
  } catch (const ado::Error&) {
    // The database keeps its journal and synchronisation: the writes are as safe, only slower.
  }
}

void ReturnToRollbackJournal(ado::Connection& connection) noexcept {
  if (!connection.IsOpen() || connection.InTransaction()) return;
  try {
    // Fails at once, without waiting, while another connection has the database open.
    if (JournalMode(connection) == "wal") connection.Execute("PRAGMA journal_mode = DELETE;");
  } catch (const ado::Error&) {
    connection.ClearErrors();
  }
}

void RefuseForeignLog(const std::filesystem::path& path) {
  // A database that a connection of this program has open: the log beside it is that connection's,
  // and opening the file here to read its header would drop the connection's locks on it.
  if (ado::IsFileOfOpenDatabase(path)) return;
  const std::filesystem::path log = path.string() + "-wal";
  std::error_code error;
  const auto size = std::filesystem::file_size(log, error);
  if (error || size == 0 || !InRollbackJournal(path)) return;
  throw ado::Error(ado::kUnspecifiedError,
                   "The database " + path.string() + " is not opened: the log " + log.string() +
                       " beside it holds changes of another database of that name, left when a program ended "
                       "abnormally, which would be written into this one. Move the log away to open the database.",
                   kProductName);
}

}  // namespace qor::dbm
