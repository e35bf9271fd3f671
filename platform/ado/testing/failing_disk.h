#pragma once
// Test support: a disk that fails at a chosen operation. A file layer over SQLite's own, made the
// default of the process, counts the writes and the syncs of database files and their journals, and
// SQLite's own layer has its system call that opens files replaced, so that a failed open takes the
// road the engine takes on a real disk (it opens a database read-only when it cannot open it for
// writing, and tries a journal read-only before it gives up). Only the chosen operation fails: the
// ones after it succeed again, as they may on a real disk once the engine has removed its journal
// and so freed its room, or once the disk has recovered. A disk that ran full says so when it is
// asked (DiskFullAt) until the next fault is chosen.

namespace qor::ado::testing {

// What fails, and which operations are counted for it.
enum class DiskFault {
  Full,           // a write of a database or journal: SQLITE_FULL, as when the disk is full
  WriteError,     // a write of a database or journal: an input/output error (EIO)
  SyncError,      // a sync of a database or journal: an input/output error (EIO)
  SyncFull,       // a sync of a database or journal: no room left (ENOSPC), the disk full
  JournalNoRoom,  // an open that creates a file (a journal): ENOSPC, no file (inode) left on the disk
  JournalError,   // an open that creates a file (a journal): an input/output error (EIO)
  OpenError,      // an open of a database for writing: an input/output error (EIO)
};

// Makes the layer the default of the process (once; later calls do nothing). Connections opened
// before keep the layer they were opened with.
void InstallFailingDisk();

// Counts the operations of the fault's kind from zero again, and fails the n-th from now on (none
// when n is 0).
void FailDisk(DiskFault fault, int n);
// The same, and every later one of the kind fails too: a disk that keeps failing, until the next
// fault is chosen.
void FailDiskFrom(DiskFault fault, int n);

// The operations of the kind last given to FailDisk counted since, the failed one included.
int OperationsCounted();

}  // namespace qor::ado::testing
