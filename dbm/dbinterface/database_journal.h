#pragma once
// The journal of a database that the manager has open. Its first write switches the database to
// write-ahead logging with normal synchronisation, so that a commit no longer waits for the disk (a
// paste of many records is several times faster). While it is open, committed records may live in
// the log beside the file ("<file>-wal", with its index "<file>-shm"). Closing the database writes
// the log into the file, removes it and returns the database to the rollback journal, so that a
// closed database is one complete file that can be copied alone. A database found in write-ahead
// logging, such as one whose program ended abnormally, is returned alike when it is closed. Where the
// log cannot be written into the file (its disk is full), both stay and hold the database together.

#include <filesystem>
#include <optional>
#include <string>

#include "ado/connection.h"

namespace qor::dbm {

// Write-ahead logging and normal synchronisation, unless a transaction is open on the connection
// (neither setting may change inside one) or the switch fails otherwise (another program holds the
// database): it then keeps its journal and synchronisation, and only the speed differs. A database
// that cannot be written at all, its file read-only or its folder, where the log must be made, fails
// the switch as it would fail any change: the ado::Error is raised again with the connection's error
// list as the engine left it.
void UseWriteAheadLog(ado::Connection& connection);

// Why the log of a database stays beside its file: the file alone lacks the last changes, which
// only the two together hold.
struct KeptLog {
  std::string database;  // the path of the file
  std::string engineText;
  bool diskFull = false;
};

// A database in write-ahead logging back in the rollback journal, its log written into the file
// and removed. While another connection, of this program or another, has the database open, it stays
// in write-ahead logging: its log is written into the file as far as the others' reads allow, without
// waiting for them, and the last connection to close it removes the log. When the log cannot be
// written into the file (a full disk, a failing disk), the log stays beside the file, and what kept
// it is returned; the engine tries again at the close of the database's last connection. A failing
// disk is tried a second time first: a write or sync that failed once is no log kept when the next
// try writes it.
std::optional<KeptLog> ReturnToRollbackJournal(ado::Connection& connection) noexcept;

// "The disk of the database PATH is full: its last changes are kept in the log PATH-wal beside it.
// The two files belong together until the database is opened and closed again with room on the disk."
// (for another failure, the engine's words in place of the full disk).
std::string KeptLogText(const KeptLog& kept);

// Throws ado::Error for a database file in the rollback journal that has a log beside it: the log
// is not the file's own (it is left from an earlier file of that name whose program ended
// abnormally) and opening the file would replay it into the file. Nothing is changed. A database
// that a connection of this program has open is not looked at: its log is that connection's own.
void RefuseForeignLog(const std::filesystem::path& path);

}  // namespace qor::dbm
