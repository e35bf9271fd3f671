#pragma once
// A database that refuses a step whatever the record: another program holds it beyond the wait (a
// write in progress, or an exclusive lock, which stops reading too), or the disk that holds it is
// full. The engine says "database is locked" or "database or disk is full"; the step's failure is
// raised again in words that name the database by its path and say what became of the record, as the
// calculation library names a held database. Any other failure goes on unchanged.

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

// Whether the engine failed for want of room on the disk (also for a database at the size it may not
// grow beyond). The error list of the connection does not always keep it: a batch that fails takes
// its rows back with statements of its own, which clear the list, so the failure's own words tell.
bool DiskIsFull(const ado::Error& error);

// The failure of a step on the connection raised again with the description that names the refusal,
// when it is one: held beyond the wait (always), a full disk (when a change is given). Returns when
// it is not.
void RaiseNamedRefusal(const ado::Error& error, const ado::Connection& connection,
                       std::optional<RecordChange> change);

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
