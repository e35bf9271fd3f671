#include "ado/other_programs_locks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

namespace qor::ado {

OtherProgramsLocks LocksOfOtherPrograms(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return OtherProgramsLocks::Unknown;
  DIR* descriptors = ::opendir("/proc/self/fd");
  if (descriptors == nullptr) return OtherProgramsLocks::Unknown;
  OtherProgramsLocks answer = OtherProgramsLocks::Unknown;
  const int listing = ::dirfd(descriptors);
  while (const dirent* entry = ::readdir(descriptors)) {
    char* end = nullptr;
    const long descriptor = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || descriptor == listing) continue;
    const int fd = static_cast<int>(descriptor);
    struct stat open {};
    if (::fstat(fd, &open) != 0 || open.st_dev != file.st_dev || open.st_ino != file.st_ino) continue;
    // A write lock on the whole file meets any lock of another program; none of this program's.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) != 0) continue;  // a descriptor that cannot ask (opened as a path only)
    answer = probe.l_type == F_UNLCK ? OtherProgramsLocks::None : OtherProgramsLocks::Held;
    break;
  }
  ::closedir(descriptors);
  return answer;
}

}  // namespace qor::ado
