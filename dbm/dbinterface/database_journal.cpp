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
    // A read takes the connection's locks on the file and on the log's index at once, which it keeps
    // while it is open: the switch alone takes none, and another program that closed the database
    // meanwhile would take it for unused.
    connection.Execute("SELECT count(*) FROM sqlite_master;");
  } catch (const ado::Error&) {
    const auto& errors = connection.Errors();
    const ado::FileRefusal refusal = errors.empty() ? ado::FileRefusal::None : ado::RefusalOf(errors.front());
    if (refusal == ado::FileRefusal::ReadOnly || refusal == ado::FileRefusal::FolderReadOnly) throw;
    // The database keeps its journal and synchronisation: the writes are as safe, only slower.
  }
}

namespace {

// What kept the log beside the file when the statement failed; none when another connection has the
// database open, or when no log lies beside the file (the file was moved or removed meanwhile).
std::optional<KeptLog> LogKeptBy(ado::Connection& connection, const std::string& sql) {
  try {
    connection.Execute(sql);
    return std::nullopt;
  } catch (const ado::Error& error) {
    const auto& errors = connection.Errors();
    const ado::FileRefusal refusal = errors.empty() ? ado::FileRefusal::None : ado::RefusalOf(errors.front());
    connection.ClearErrors();
    std::error_code unknown;
    const auto logSize = std::filesystem::file_size(connection.DataSource() + "-wal", unknown);
    if (refusal == ado::FileRefusal::HeldByAnotherProgram || unknown || logSize == 0) return std::nullopt;
    return KeptLog{connection.DataSource(), error.Description(), refusal == ado::FileRefusal::DiskFull};
  }
}

// One try at writing the log into the file and returning to the rollback journal.
std::optional<KeptLog> TryRollbackJournal(ado::Connection& connection) {
  if (JournalMode(connection) != "wal") return std::nullopt;
  // Fails at once, without waiting, while another connection has the database open; the log is
  // then written into the file as far as the others let it, without waiting for them either.
  if (auto kept = LogKeptBy(connection, "PRAGMA journal_mode = DELETE;")) return kept;
  if (JournalMode(connection) != "wal") return std::nullopt;  // one file now
  return LogKeptBy(connection, "PRAGMA wal_checkpoint(PASSIVE);");
}

}  // namespace

std::optional<KeptLog> ReturnToRollbackJournal(ado::Connection& connection) noexcept {
  if (!connection.IsOpen() || connection.InTransaction()) return std::nullopt;
  try {
    std::optional<KeptLog> kept = TryRollbackJournal(connection);
    // A disk that failed one write or sync may take the next, as it does when the connection closes
    // and the engine tries again: the log is named as kept only when a second try fails too, so that
    // it is a log that stays (a disk that keeps failing). A full disk stays full.
    if (kept && !kept->diskFull) kept = TryRollbackJournal(connection);
    return kept;
  } catch (...) {  // the journal mode unknown, or no memory for the words: the log stays all the same
    connection.ClearErrors();
    return std::nullopt;
  }
}

std::string KeptLogText(const KeptLog& kept) {
  const std::string cause = kept.diskFull ? "The disk of the database " + kept.database + " is full"
                                          : "The database " + kept.database + " could not be written into one file (" +
                                                kept.engineText + ")";
  return cause + ": its last changes are kept in the log " + kept.database +
         "-wal beside it. The two files belong together until the database is opened and closed again" +
         (kept.diskFull ? " with room on the disk." : ".");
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
