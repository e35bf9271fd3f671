#pragma once
// Test support: a disk that runs full at a chosen write. A file layer over SQLite's own, made the
// default of the process, counts the writes to database files and their journals and fails the one
// chosen with SQLITE_FULL, as a full disk does. Only that one fails: the writes after it succeed
// again, as they may on a real disk once the engine has removed its journal and so freed its room.

namespace qor::ado::testing {

// Makes the layer the default of the process (once; later calls do nothing). Connections opened
// before keep the layer they were opened with.
void InstallFailingDisk();

// Counts the writes from zero again, and fails the n-th from now on (none when n is 0).
void FailWrite(int n);

// The writes counted since the last FailWrite, the failed one included.
int WritesCounted();

}  // namespace qor::ado::testing
