#pragma once
// Whether this process holds a POSIX record lock on a file, as other processes see it. Such locks
// belong to the process and the file, and a process never meets its own: a child process asks the
// system which lock of its parent's would stand in the way of one over the whole file.

#include <filesystem>

namespace qor::test {

// True when this process holds a read or write lock on some byte of the file; false also when the
// file cannot be opened.
bool HoldsRecordLock(const std::filesystem::path& file);

}  // namespace qor::test
