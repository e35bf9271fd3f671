#pragma once
// Whether this process holds a POSIX record lock on a file, as the system lists the locks of every
// process (/proc/locks). A process never meets its own locks when it asks for a conflicting one, and
// other processes may hold locks on the same file, so the list is read rather than asked.

#include <filesystem>

namespace qor::test {

// True when this process holds a read or write lock on some byte of the file; false also when the
// file does not exist.
bool HoldsRecordLock(const std::filesystem::path& file);

}  // namespace qor::test
