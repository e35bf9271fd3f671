#pragma once
// Failures of the database layer: an exception with the error code, its source and description,
// and the provider's error list that a connection keeps of its last failure.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qor::ado {

// Error codes, with the values the system has always shown for them.
enum ErrorCode : std::uint32_t {
  kUnspecifiedError = 0x80004005,  // a failure of the database engine
  kInvalidPointer = 0x80004003,    // an operation on a connection that does not exist
  kTypeMismatch = 0x80020005,
  kOverflow = 0x8002000A,
  kInvalidUseOfNull = 0x800A005E,
  kNoCurrentRecord = 0x800A0BCD,
  kNotSupported = 0x800A0CB3,
  kItemNotFound = 0x800A0CC1,
  kObjectClosed = 0x800A0E78,
};

// The system's text for an error code ("Unknown error 0x........" for codes it has no text for).
std::string CodeMeaning(std::uint32_t code);

class Error : public std::runtime_error {
public:
  Error(std::uint32_t code, std::string description, std::string source = "qor_ado");
  std::uint32_t Code() const { return code_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }

private:
  std::uint32_t code_;
  std::string source_;
  std::string description_;
};

// The provider number of a statement that was not run because the engine had ended the transaction
// it belonged to (Connection::KeepWritesInTransaction); the engine's own SQLITE_ABORT_ROLLBACK.
inline constexpr long kTransactionEnded = 4 | (2 << 8);

// One entry of a connection's provider error list: the engine's own number and text, and what the
// system said of the file operation that failed.
struct ProviderError {
  long number = 0;
  std::string description;
  int systemError = 0;  // the errno of a failed operation on a file, 0 when there is none
  bool journal = false;  // the file that could not be opened is the journal beside the database
  // A wait for the file given up because this program holds it (Connection::WaitOnlyForOtherPrograms).
  bool heldByThisProgram = false;
  friend bool operator==(const ProviderError&, const ProviderError&) = default;
};

// What a provider error says about the database file itself, for programs that tell their users in
// their own words: another program holds it beyond the wait, or this program itself does (through
// another connection, in a statement or transaction it has not ended), the file is read-only, or its folder is
// (so that the journal of a write cannot be created), the journal cannot be created for another
// reason, the disk that holds it is full (no room for data or for a new file), the disk failed to
// read or write it (an input/output error), or the file holds no database (empty, another kind of
// file, or damaged).
enum class FileRefusal {
  None,
  HeldByAnotherProgram,
  HeldByThisProgram,
  ReadOnly,
  FolderReadOnly,
  JournalNotCreated,
  DiskFull,
  DiskError,
  NotADatabase
};
FileRefusal RefusalOf(const ProviderError& error);

// Whether the engine failed for want of memory.
bool OutOfMemory(const ProviderError& error);

}  // namespace qor::ado
