/*
 * Answers whether a folder's disk is full by calling the function held in one atomic pointer, or
 * by asking statvfs while that pointer is null.
 */
#include "ado/disk_room.h"

#include <sys/statvfs.h>

#include <atomic>

namespace qor::ado {
namespace {

std::atomic<DiskFullQuery> query{nullptr};

}  // namespace

bool FileSystemFullAt(const std::string& folder) {
  struct statvfs room {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &room) != 0) return false;
  return room.f_bavail == 0 || (room.f_files > 0 && room.f_favail == 0);
}

bool DiskFullAt(const std::string& folder) {
  // Read once, so that a swap on another thread cannot slip a null in between the test and the
  // call.
  const DiskFullQuery replaced = query.load();
  return replaced ? replaced(folder) : FileSystemFullAt(folder);
}

DiskFullQuery SetDiskFullQuery(DiskFullQuery replacement) { return query.exchange(replacement); }

}  // namespace qor::ado
