#include "ado/short_path.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace qor::ado {
namespace {

// Full paths up to this length SQLite's own layer handles, with room for "-journal" and the like.
constexpr std::size_t kSqlitePathLimit = 480;
constexpr const char* kAliasVfsName = "qor-folder-alias";

sqlite3_vfs* Base(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// The alias is absolute and must not be resolved: its folder link leads to the long path.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  const std::size_t length = std::strlen(name);
  if (name[0] != '/' || length + 1 > static_cast<std::size_t>(size)) {
    if (size > 0) out[0] = '\0';
    return SQLITE_CANTOPEN;
  }
  std::memcpy(out, name, length + 1);
  return SQLITE_OK;
}

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  return Base(vfs)->xOpen(Base(vfs), name, file, flags, outFlags);
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Base(vfs)->xDelete(Base(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  return Base(vfs)->xAccess(Base(vfs), name, flags, result);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xDlOpen(Base(vfs), name); }
void DlError(sqlite3_vfs* vfs, int size, char* message) { Base(vfs)->xDlError(Base(vfs), size, message); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return Base(vfs)->xDlSym(Base(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Base(vfs)->xDlClose(Base(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return Base(vfs)->xRandomness(Base(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int microseconds) { return Base(vfs)->xSleep(Base(vfs), microseconds); }
int CurrentTime(sqlite3_vfs* vfs, double* now) { return Base(vfs)->xCurrentTime(Base(vfs), now); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return Base(vfs)->xGetLastError(Base(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) { return Base(vfs)->xCurrentTimeInt64(Base(vfs), now); }

// SQLite's own layer in every operation but the full path; registered once, never the default.
sqlite3_vfs* RegisterAliasVfs() {
  sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
  if (base == nullptr || base->iVersion < 2) throw std::runtime_error("SQLite has no file layer to build on");
  static sqlite3_vfs vfs{};
  vfs.iVersion = 2;
  vfs.szOsFile = base->szOsFile;
  vfs.mxPathname = base->mxPathname;
  vfs.zName = kAliasVfsName;
  vfs.pAppData = base;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullPathname;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = GetLastError;
  vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) throw std::runtime_error("cannot register the file layer");
  return &vfs;
}

}  // namespace

ShortPath::ShortPath(const std::string& path) : name_(path) {
  std::error_code error;
  const std::filesystem::path file(path);
  const std::filesystem::path full = std::filesystem::absolute(file, error);
  if (error || full.string().size() <= kSqlitePathLimit || !file.has_filename()) return;
  // The folder as given (relative to the current directory when the path is), so that no long
  // absolute path has to pass through the system.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return;
  name_ = "/proc/self/fd/" + std::to_string(folder_) + "/" + file.filename().string();
}

ShortPath::~ShortPath() {
  if (folder_ >= 0) ::close(folder_);
}

const char* ShortPath::Vfs() const {
  if (folder_ < 0) return nullptr;
  static const sqlite3_vfs* alias = RegisterAliasVfs();
  return alias->zName;
}

}  // namespace qor::ado
