/*
 * Takes the file's device and inode from stat, then scans /proc/locks for a POSIX entry that has
 * both this process's pid and that same identity.
 */
#include "held_locks.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qor::test {

bool HoldsRecordLock(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return false;
  // "1: POSIX  ADVISORY  READ 1234 08:02:131 128 128": kind, pid, device (hex major:minor) and inode.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, mode, access, pid, where;
    // A line with fewer than six words is skipped, not treated as an error.
    if (!(words >> number >> kind >> mode >> access >> pid >> where)) continue;
    if (kind != "POSIX" || pid != std::to_string(getpid())) continue;  // a waiter's line has "->" here
    std::istringstream fields(where);
    unsigned long majorNumber = 0, minorNumber = 0, inode = 0;
    char colon = 0;
    // Major and minor are read as hex, the inode as decimal: "fd:10:131" gives 253, 16 and 131.
    // Without std::dec the inode's digits would be taken as hex too.
    if (!(fields >> std::hex >> majorNumber >> colon >> minorNumber >> colon >> std::dec >> inode)) continue;
    if (majorNumber == major(status.st_dev) && minorNumber == minor(status.st_dev) && inode == status.st_ino)
      return true;
  }
  return false;
}

}  // namespace qor::test
