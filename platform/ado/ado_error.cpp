/*
 * Gives failures their texts and sorts the engine's error numbers into the few reasons a user can
 * be told. CodeMeaning serves the codes that an Error carries, while RefusalOf and OutOfMemory
 * work on a ProviderError, combining the engine's number with the errno and flags recorded beside
 * it.
 */
#include "ado/ado_error.h"

#include <sqlite3.h>

#include <cerrno>

// The header spells the number out and so needs no sqlite3.h; 4 | (2 << 8) is 516, and the build
// stops if the engine's constant differs.
static_assert(qor::ado::kTransactionEnded == SQLITE_ABORT_ROLLBACK);

#include "format/number_format.h"

namespace qor::ado {

std::string CodeMeaning(std::uint32_t code) {
  switch (code) {
    case kUnspecifiedError: return "Unspecified error";
    case kInvalidPointer: return "Invalid pointer";
    case kTypeMismatch: return "Type mismatch.";
    case kOverflow: return "Out of present range.";
    case kInvalidUseOfNull: return "Invalid use of Null";
    case kNoCurrentRecord:
      return "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
             "requires a current record.";
    case kNotSupported: return "Object or provider is not capable of performing requested operation.";
    case kItemNotFound:
      return "Item cannot be found in the collection corresponding to the requested name or ordinal.";
    case kObjectClosed: return "Operation is not allowed when the object is closed.";
    default: return fmt::Format("Unknown error 0x%08X", static_cast<unsigned>(code));
  }
}

// The low byte of an extended code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) gives 5,
// SQLITE_BUSY. The two read-only cases compare the whole number instead, because they share a
// primary code and mean different things.
FileRefusal RefusalOf(const ProviderError& error) {
  const long primary = error.number & 0xFF;
  if (primary == SQLITE_BUSY)
    return error.heldByThisProgram ? FileRefusal::HeldByThisProgram : FileRefusal::HeldByAnotherProgram;
  if (error.number == SQLITE_READONLY) return FileRefusal::ReadOnly;
  if (error.number == SQLITE_READONLY_DIRECTORY) return FileRefusal::FolderReadOnly;
  if (primary == SQLITE_FULL) return FileRefusal::DiskFull;
  // An input/output error on a disk without room is a full disk (a sync that finds no room for what
  // the system held back among them).
  if (primary == SQLITE_IOERR && !OutOfMemory(error))
    return error.systemError == ENOSPC ? FileRefusal::DiskFull : FileRefusal::DiskError;
  if (primary == SQLITE_CANTOPEN && error.journal)
    return error.systemError == ENOSPC ? FileRefusal::DiskFull : FileRefusal::JournalNotCreated;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return FileRefusal::NotADatabase;
  return FileRefusal::None;
}

// SQLITE_IOERR_NOMEM has the low byte of an input/output error, so it must be tested whole;
// RefusalOf relies on this to not blame the disk.
bool OutOfMemory(const ProviderError& error) {
  return (error.number & 0xFF) == SQLITE_NOMEM || error.number == SQLITE_IOERR_NOMEM;
}

// The base class is initialised first and copies the text, so moving it into description_
// afterwards is sound.
Error::Error(std::uint32_t code, std::string description, std::string source)
    : std::runtime_error(description), code_(code), source_(std::move(source)),
      description_(std::move(description)) {}

}  // namespace qor::ado
