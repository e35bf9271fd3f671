#pragma once
// Test support: a disk with room for only so many more bytes, played through the write function of
// the files layer. A write that needs more room than is left puts what fits and then fails with
// ENOSPC; writing over bytes a file already holds needs no room, as on a disk.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "files/file_writes.h"

namespace qor::files::testing {

class ScopedFullDisk {
public:
  explicit ScopedFullDisk(std::size_t room) : write_(&WriteWithinRoom) { Room() = room; }

private:
  static std::size_t& Room() {
    static std::size_t room = 0;
    return room;
  }

  static ssize_t WriteWithinRoom(int file, const void* data, std::size_t size, off_t offset) {
    struct stat status {};
    if (fstat(file, &status) != 0) return -1;
    const std::size_t held = status.st_size > offset ? static_cast<std::size_t>(status.st_size - offset) : 0;
    const std::size_t fits = std::min(size, held + Room());
    if (fits == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t put = pwrite(file, data, fits, offset);
    if (put > 0 && static_cast<std::size_t>(put) > held) Room() -= static_cast<std::size_t>(put) - held;
    return put;
  }

  ScopedWriteFunction write_;
};

}  // namespace qor::files::testing
