#include "held_locks.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace qor::test {

bool HoldsRecordLock(const std::filesystem::path& file) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Only calls that are safe in the child of a process with threads; its descriptor, and closing
    // it, are its own and leave the parent's locks alone.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) _exit(2);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end of the file, however far it grows
    if (fcntl(fd, F_GETLK, &lock) != 0) _exit(2);
    _exit(lock.l_type != F_UNLCK && lock.l_pid == parent ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qor::test
