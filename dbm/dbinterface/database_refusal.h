#pragma once
// A database that refuses a step whatever the record: another program holds it beyond the wait (a
// write in progress, or an exclusive lock, which stops reading too), it cannot be written (its file
// is read-only, or its folder is, where the log beside it must be made), or the disk that holds it is
// full or fails to write it. The engine says "database is locked", "attempt to write a readonly
// database", "database or disk is full" or "disk I/O error"; the step's failure is raised again in
// words that name the database by its path and say what became of the record, as the calculation
// library names a held database. Any other failure goes on unchanged.

#include <optional>
#include <string>
#include <utility>

#include "ado/connection.h"

namespace qor::dbm {

// What the steps were to do with the record, for the words of a full disk: "nothing of the record was
// stored", "the record was not deleted".
enum class RecordChange { Store, Delete };

// "The database PATH is held by another program and did not become free within 5 seconds: " and
// what the refusal left, "nothing is changed" unless given.
std::string HeldDatabaseText(const std::string& path, int waitMs,
                             const std::string& consequence = "nothing is changed");

// Whether the last failure on the connection was that another program held the database beyond the
// wait.
bool HeldByAnotherProgram(const ado::Connection& connection);

// Whether the engine's words are those of a refusal whatever the record: no room on the disk (also
// for a database at the size it may not grow beyond), a disk that failed to read or write (an
// input/output error), a database that cannot be written. The error list of the connection does not
// always keep it: a batch that fails takes its rows back with statements of its own, which clear the
// list, so the failure's own words tell.
bool RefusedWhateverTheRecord(const ado::Error& error);

// The failure of a step on the connection raised again with the description that names the refusal,
// when it is one: held beyond the wait (always); when a change is given, a database that cannot be
// written (with the number kDatabaseUnwritable and the product name as source: no other record can
// be changed either), a full disk and a failing one. Returns when it is not.
void RaiseNamedRefusal(const ado::Error& error, const ado::Connection& connection,
                       std::optional<RecordChange> change);

// Readies the database for the changes of a run of records (a paste, a delete) before the first of
// them, as the first change would: switches it to write-ahead logging (database_journal.h). A
// database that cannot be written is refused as RaiseNamedRefusal names it: "The database PATH is
// read-only: no record can be stored in it." or "The database PATH cannot be written: its folder
// FOLDER is read-only, so the log beside the database cannot be made there. No record can be stored
// in it." (deleted from it, for a delete). Any other refusal is left to the records.
void RefuseAnUnwritableDatabase(ado::Connection& connection, RecordChange change);

// Runs the step and returns its result; a database held by another program beyond the wait is named.
template <class Step>
decltype(auto) NamingAHeldDatabase(ado::Connection& connection, Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const ado::Error& error) {
    RaiseNamedRefusal(error, connection, std::nullopt);
    throw;
  }
}

// The same for the steps of one change of a record; a full disk is named too.
template <class Step>
decltype(auto) NamingARefusingDatabase(ado::Connection& connection, RecordChange change, Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const ado::Error& error) {
    RaiseNamedRefusal(error, connection, change);
    throw;
  }
}

}  // namespace qor::dbm
