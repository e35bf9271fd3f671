#pragma once
// A file as it was seen at one moment, to tell later without reading it whether it is still that
// file unchanged: the same device and inode (not another file put in its place), the same size and
// the same modification and change times (not rewritten since). The file system stamps times with a
// coarse clock, so that a file rewritten within one tick of it can keep its times: a file that
// changed within kSettleTime before the snapshot is never taken for unchanged.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

namespace qor::calc {

class FileSnapshot {
public:
  // Longer than any tick of the clock by which file systems stamp times.
  static constexpr std::chrono::milliseconds kSettleTime{20};

  // The regular file at path (relative to the current directory) as it is now; none when there is
  // no such file or it is not a regular file.
  static std::optional<FileSnapshot> Of(const std::string& path);

  // Whether now, a snapshot of the file at the same path taken later, shows this same file unchanged.
  bool StillMatches(const FileSnapshot& now) const;

private:
  bool SameFile(const FileSnapshot& other) const;

  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t size_ = 0;
  long long modifiedNs_ = 0;
  long long changedNs_ = 0;
  long long takenNs_ = 0;  // the real-time clock just before the file was looked at
};

// The absolute and normal form of path (relative to the current directory); empty when the current
// directory cannot be had.
std::string AbsoluteFilePath(const std::string& path);

}  // namespace qor::calc
