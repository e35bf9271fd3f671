#pragma once
// The database files that the connections of this program have open, each with the files the engine
// keeps beside it ("-journal", "-wal" and "-shm"). Such a file is read only through its connection:
// the engine's locks on it are POSIX record locks, which belong to the process and the file, so that
// opening and closing the file anywhere else in the program drops them all, and other programs then
// take the database for one that nobody uses.

#include <filesystem>
#include <string>

namespace qor::ado {

// Whether the file is a database that a connection of this program has open, or a file the engine
// keeps beside one; the same file under any of its names. False for a file that does not exist.
bool IsFileOfOpenDatabase(const std::filesystem::path& file);

// For Connection: the database that a connection has opened, under the engine's name for it; and its
// close. A database that the engine keeps open after its connection has closed (for statements still
// in progress) stays among the open ones for the rest of the run.
void AddOpenDatabase(const void* connection, const std::string& name);
void CloseOpenDatabase(const void* connection, bool keptByEngine);

}  // namespace qor::ado
