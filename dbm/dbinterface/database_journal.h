#pragma once
// The journal of a database that the manager has open. Its first write switches the database to
// write-ahead logging with normal synchronisation, so that a commit no longer waits for the disk (a
// paste of many records is several times faster). While it is open, committed records may live in
// the log beside the file ("<file>-wal", with its index "<file>-shm"). Closing the database writes
// the log into the file, removes it and returns the database to the rollback journal, so that a
// closed database is one complete file that can be copied alone. A database found in write-ahead
// logging, such as one whose program ended abnormally, is returned alike when it is closed.

#include <filesystem>

#include "ado/connection.h"

namespace qor::dbm {

// Write-ahead logging and normal synchronisation, unless a transaction is open on the connection
// (neither setting may change inside one) or the database cannot be switched (a read-only file): it
// then keeps its journal and synchronisation, and only the speed differs.
void UseWriteAheadLog(ado::Connection& connection);

// A database in write-ahead logging back in the rollback journal, its log written into the file
// and removed. While another connection, of this program or another, has the database open, it is
// left as it is: the last connection to close it writes the log into the file and removes it.
void ReturnToRollbackJournal(ado::Connection& connection) noexcept;

// Throws ado::Error for a database file in the rollback journal that has a log beside it: the log
// is not the file's own (it is left from an earlier file of that name whose program ended
// abnormally) and opening the file would replay it into the file. Nothing is changed. A database
// that a connection of this program has open is not looked at: its log is that connection's own.
void RefuseForeignLog(const std::filesystem::path& path);

}  // namespace qor::dbm
