/*
 * Records a file's identity, size and times with stat, and compares two such snapshots to decide
 * whether the file is unchanged.
 */
#include "data/file_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace qor::calc {

namespace {

long long Nanoseconds(const timespec& time) { return time.tv_sec * 1000000000LL + time.tv_nsec; }

}  // namespace

std::optional<FileSnapshot> FileSnapshot::Of(const std::string& path) {
  FileSnapshot snapshot;
  timespec now{};
  // The clock is read before stat, so a change between the two calls counts as recent and is not
  // missed.
  clock_gettime(CLOCK_REALTIME, &now);
  snapshot.takenNs_ = Nanoseconds(now);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  snapshot.device_ = status.st_dev;
  snapshot.inode_ = status.st_ino;
  snapshot.size_ = status.st_size;
  snapshot.modifiedNs_ = Nanoseconds(status.st_mtim);
  snapshot.changedNs_ = Nanoseconds(status.st_ctim);
  return snapshot;
}

// The time of taking is left out, since it differs between snapshots of an unchanged file.
bool FileSnapshot::SameFile(const FileSnapshot& other) const {
  return device_ == other.device_ && inode_ == other.inode_ && size_ == other.size_ &&
         modifiedNs_ == other.modifiedNs_ && changedNs_ == other.changedNs_;
}

bool FileSnapshot::StillMatches(const FileSnapshot& now) const {
  const long long settleNs = std::chrono::nanoseconds(kSettleTime).count();
  // A file last changed at 100 ms and seen at 120 ms is refused; seen at 121 ms it can match.
  if (std::max(modifiedNs_, changedNs_) + settleNs >= takenNs_) return false;
  return SameFile(now);
}

std::string AbsoluteFilePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? std::string() : absolute.lexically_normal().string();
}

}  // namespace qor::calc
