#pragma once
// Whether the disk that holds a folder has run full: no block left for data, or, on a file system
// that counts its files, no file (inode) left for a new one. The engine does not pass on why a sync
// failed, nor why it could not create a journal (its last try opens the journal read-only), so the
// disk itself is asked. The question goes through one function that tests can replace, as a full
// disk cannot be had on demand.

#include <string>

namespace qor::ado {

bool DiskFullAt(const std::string& folder);

using DiskFullQuery = bool (*)(const std::string& folder);
// Replaces the question for the rest of the process (null: the file system's own answer); returns
// the one it replaces.
DiskFullQuery SetDiskFullQuery(DiskFullQuery query);

// The file system's own answer.
bool FileSystemFullAt(const std::string& folder);

}  // namespace qor::ado
