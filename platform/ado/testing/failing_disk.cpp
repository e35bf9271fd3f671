/*
 * Makes a chosen disk operation of SQLite fail, by a layer over its default VFS and a replacement
 * for the system call with which that VFS opens files. InstallFailingDisk puts both in place, and
 * FailDisk or FailDiskFrom then choose the kind of fault and the number of the operation to fail.
 * Write, Sync and OpenByCall ask FailsHere, which counts the operations of that kind; other calls
 * pass straight to the base layer. The counters and the chosen fault are shared by the whole
 * process, so one fault is in force at a time.
 */
#include "failing_disk.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "ado/disk_room.h"

namespace qor::ado::testing {
namespace {

// The operations that a fault counts.
enum class Operation { Write, Sync, CreatingOpen, WritingOpen };

// Several faults share a kind of operation and differ in the error they report: Full and
// WriteError both count writes, but give different error numbers.
Operation CountedBy(DiskFault fault) {
  switch (fault) {
    case DiskFault::Full:
    case DiskFault::WriteError: return Operation::Write;
    case DiskFault::SyncError:
    case DiskFault::SyncFull: return Operation::Sync;
    case DiskFault::JournalNoRoom:
    case DiskFault::JournalError: return Operation::CreatingOpen;
    case DiskFault::OpenError: return Operation::WritingOpen;
  }
  return Operation::Write;
}

std::atomic<DiskFault> fault{DiskFault::Full};
std::atomic<int> operationsCounted{0};
// Zero means that nothing fails, though operations are still counted.
std::atomic<int> failingOperation{0};
std::atomic<bool> failingFromThen{false};  // the operations after the failing one fail too

// Stays set after a single failure has passed, until the next fault is chosen.
std::atomic<bool> diskFull{false};  // since a fault of a disk without room

bool WithoutRoom(DiskFault kind) {
  return kind == DiskFault::Full || kind == DiskFault::SyncFull || kind == DiskFault::JournalNoRoom;
}

// Counts an operation of the fault's kind; true when it is the one to fail.
bool FailsHere(Operation operation) {
  // Operations of another kind are not even counted, so n is a number within one kind.
  if (CountedBy(fault.load()) != operation) return false;
  const int counted = ++operationsCounted;
  const int failing = failingOperation.load();
  // With n = 2, a single fault fails operation 2 and lets 3 through; a lasting one fails 2, 3 and
  // those after.
  if (failing == 0 || (failingFromThen ? counted < failing : counted != failing)) return false;
  if (WithoutRoom(fault.load())) diskFull = true;
  return true;
}

// The system's error number of the failed operation.
int SystemError() { return WithoutRoom(fault.load()) ? ENOSPC : EIO; }

// The path does not matter: the simulated disk is full for every file or for none.
bool FullDiskAt(const std::string&) { return diskFull; }

sqlite3_vfs* base = nullptr;  // SQLite's own layer, which does the work

// A file of the layer: the base layer's file follows it in the same block.
struct File {
  // Must stay first: SQLite holds a pointer to this header, and Of casts it back to the whole
  // File.
  sqlite3_file header;
  bool counted;  // a database or a journal of one
  // The address just past this struct, for which InstallFailingDisk reserves room through
  // szOsFile.
  sqlite3_file* Base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* BaseOf(sqlite3_file* file) { return Of(file)->Base(); }

int Close(sqlite3_file* file) { return BaseOf(file)->pMethods->xClose(BaseOf(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return BaseOf(file)->pMethods->xRead(BaseOf(file), buffer, amount, offset);
}
// As SQLite's own layer reports them, with the system's error number left for the engine to ask.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // Files that are not marked as counted, such as temporary ones, neither fail nor move the count.
  if (Of(file)->counted && FailsHere(Operation::Write)) {
    errno = SystemError();
    return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
  }
  return BaseOf(file)->pMethods->xWrite(BaseOf(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) { return BaseOf(file)->pMethods->xTruncate(BaseOf(file), size); }
int Sync(sqlite3_file* file, int flags) {
  if (Of(file)->counted && FailsHere(Operation::Sync)) {
    errno = SystemError();
    // A failed sync has this one code whether or not the disk is full, so errno alone tells ENOSPC
    // from EIO.
    return SQLITE_IOERR_FSYNC;
  }
  return BaseOf(file)->pMethods->xSync(BaseOf(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return BaseOf(file)->pMethods->xFileSize(BaseOf(file), size); }
int Lock(sqlite3_file* file, int level) { return BaseOf(file)->pMethods->xLock(BaseOf(file), level); }
int Unlock(sqlite3_file* file, int level) { return BaseOf(file)->pMethods->xUnlock(BaseOf(file), level); }
int CheckReservedLock(sqlite3_file* file, int* reserved) {
  return BaseOf(file)->pMethods->xCheckReservedLock(BaseOf(file), reserved);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
  return BaseOf(file)->pMethods->xFileControl(BaseOf(file), operation, argument);
}
int SectorSize(sqlite3_file* file) { return BaseOf(file)->pMethods->xSectorSize(BaseOf(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
  return BaseOf(file)->pMethods->xDeviceCharacteristics(BaseOf(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  return BaseOf(file)->pMethods->xShmMap(BaseOf(file), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return BaseOf(file)->pMethods->xShmLock(BaseOf(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { BaseOf(file)->pMethods->xShmBarrier(BaseOf(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return BaseOf(file)->pMethods->xShmUnmap(BaseOf(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
  return BaseOf(file)->pMethods->xFetch(BaseOf(file), offset, amount, page);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return BaseOf(file)->pMethods->xUnfetch(BaseOf(file), offset, page);
}

// The table is filled by position, so the order must be that of sqlite3_io_methods. Version 3
// tells SQLite that the shared memory calls and the fetch pair are present.
const sqlite3_io_methods kMethods = {3,        Close,         Read,       Write,     Truncate, Sync,
                                     FileSize, Lock,          Unlock,     CheckReservedLock,   FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,         Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* own = Of(file);
  // The base layer opens its own file in the second part of the block and never sees the File in
  // front of it.
  const int rc = base->xOpen(base, name, own->Base(), flags, outFlags);
  // SQLite calls xClose whenever the methods are set, even after a failed open. They are left null
  // when the base layer left its own null, or Close would follow a null pointer.
  own->header.pMethods = own->Base()->pMethods ? &kMethods : nullptr;
  // The main database, its rollback journal and its write-ahead log.
  own->counted = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0;
  return rc;
}

// This and the functions below hand on base in place of the layer they were called with, since the
// base layer's functions expect their own structure.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* result) { return base->xAccess(base, name, flags, result); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void DlError(sqlite3_vfs*, int size, char* message) { base->xDlError(base, size, message); }
void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) { return base->xDlSym(base, library, symbol); }
void DlClose(sqlite3_vfs*, void* library) { base->xDlClose(base, library); }
int Randomness(sqlite3_vfs*, int size, char* out) { return base->xRandomness(base, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return base->xSleep(base, microseconds); }
int CurrentTime(sqlite3_vfs*, double* now) { return base->xCurrentTime(base, now); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return base->xGetLastError(base, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return base->xCurrentTimeInt64(base, now); }

// The system call by which SQLite's own layer opens every file.
using OpenCall = int (*)(const char*, int, int);
OpenCall systemOpen = nullptr;

// Stands in for open under the base layer. These opens are counted for any file the base layer
// opens, since the counted mark belongs to the layer above.
int OpenByCall(const char* path, int flags, int mode) {
  const bool creating = (flags & O_CREAT) != 0;
  // The access mode is a field of values, not a single bit, so it is masked before it is compared.
  const bool writing = (flags & O_ACCMODE) == O_RDWR;
  // An open that may create counts as creating even when it also writes, so WritingOpen covers
  // read-write opens of files that must already exist. Read-only opens are not counted.
  if (creating ? FailsHere(Operation::CreatingOpen) : writing && FailsHere(Operation::WritingOpen)) {
    errno = SystemError();
    return -1;
  }
  return systemOpen(path, flags, mode);
}

}  // namespace

void InstallFailingDisk() {
  // Runs once, on the first call. A second run would find this layer as the default and make it
  // its own base, so that each call would go round for ever.
  static sqlite3_vfs layer = [] {
    base = sqlite3_vfs_find(nullptr);
    // Taken before it is replaced in the next line, as OpenByCall needs the real call to go on to.
    systemOpen = reinterpret_cast<OpenCall>(base->xGetSystemCall(base, "open"));
    base->xSetSystemCall(base, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenByCall));
    sqlite3_vfs own{};
    // Version 2 includes xCurrentTimeInt64 but not the system call functions, which are used on
    // the base layer alone.
    own.iVersion = 2;
    // SQLite allocates this many bytes for each open file: the File and, right after it, the base
    // layer's own file.
    own.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    own.mxPathname = base->mxPathname;
    own.zName = "qor_failing_disk";
    own.xOpen = Open;
    own.xDelete = Delete;
    own.xAccess = Access;
    own.xFullPathname = FullPathname;
    own.xDlOpen = DlOpen;
    own.xDlError = DlError;
    own.xDlSym = DlSym;
    own.xDlClose = DlClose;
    own.xRandomness = Randomness;
    own.xSleep = Sleep;
    own.xCurrentTime = CurrentTime;
    own.xGetLastError = GetLastError;
    own.xCurrentTimeInt64 = CurrentTimeInt64;
    return own;
  }();
  // The 1 makes the layer the default, so connections that name no VFS use it. SQLite keeps the
  // pointer, which is why the structure is static.
  if (sqlite3_vfs_find(nullptr) != &layer) sqlite3_vfs_register(&layer, 1);
  SetDiskFullQuery(FullDiskAt);
}

namespace {

void ChooseFault(DiskFault kind, int n, bool lasting) {
  // Disarmed first and armed last, so that an operation of another thread cannot fail under
  // half-changed settings. Clearing diskFull gives the disk room again.
  failingOperation = 0;
  fault = kind;
  operationsCounted = 0;
  diskFull = false;
  failingFromThen = lasting;
  failingOperation = n;
}

}  // namespace

// With n 0 nothing fails but the count still runs, which shows how many operations a piece of work
// takes.
void FailDisk(DiskFault kind, int n) { ChooseFault(kind, n, false); }

void FailDiskFrom(DiskFault kind, int n) { ChooseFault(kind, n, true); }

// Counts the chosen kind since the last choice, the failed operation and those after it included.
int OperationsCounted() { return operationsCounted; }

}  // namespace qor::ado::testing
