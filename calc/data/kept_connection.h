#pragma once
// The connection of the exported calls of this process, kept open from the end of one call to the
// start of the next while the database file stays as it was: the next call on it neither opens the
// file nor reads its schema again, and finds the statements it ran before prepared. At every call the
// file is compared with its identity when the last call ended (device, inode, size and times): a file
// replaced or rewritten since, by whatever means, is opened afresh. Changes that another connection
// made in between are also seen by the kept connection itself, since the engine checks the file's
// change counter at the start of each transaction. A connection is kept only when no transaction
// and no statement is in progress on it, so that no lock is held between calls, and only on a
// database with a rollback journal, so that no file of the engine's is left beside it.

#include <memory>
#include <string>

#include "ado/connection.h"

namespace qor::calc {

// The kept connection when it is on the database file at path (relative to the current directory)
// and that file is as it was when the connection was kept; null otherwise, and a kept connection on
// another file, or on this one as it was before, is closed. A connection kept by the parent of a
// forked process is never handed to the child.
std::unique_ptr<qor::ado::Connection> TakeKeptConnection(const std::string& path);

// Keeps the open connection on the file at path for the next call, in place of the one kept before;
// closes it instead when a transaction or a statement is in progress on it, the database keeps a
// write-ahead log, the file cannot be found, or there is no memory to note it. Never throws: calls
// end with it.
void KeepConnection(std::unique_ptr<qor::ado::Connection> connection, const std::string& path) noexcept;

// Closes the kept connection, if any.
void CloseKeptConnection();

}  // namespace qor::calc
