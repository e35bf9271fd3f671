#include "geometry/exchange_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qor::shading {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return S_ISCHR(mode) || S_ISBLK(mode) ? "a device" : "no file";
}

}  // namespace

int OpenExchangeFile(const char* path, int flags, const char*& noFile, mode_t mode) {
  // Looked at first, so that nothing at the name is opened (an open may already act on a device),
  // and again once open, in case the name was changed in between.
  struct stat status {};
  if (stat(path, &status) == 0) {
    noFile = KindOf(status.st_mode);
  } else {
    // A symbolic link to nothing, through which a file would be created elsewhere.
    noFile = errno == ENOENT && lstat(path, &status) == 0 ? "a link to nothing" : nullptr;
  }
  if (noFile != nullptr) {
    errno = EEXIST;
    return -1;
  }
  const int file = open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  if (file < 0) return -1;
  const bool examined = fstat(file, &status) == 0;
  const int error = examined ? EEXIST : errno;
  if (!examined || (noFile = KindOf(status.st_mode)) != nullptr) {
    close(file);
    errno = error;
    return -1;
  }
  return file;
}

bool RemoveExchangeFile(const char* path) {
  struct stat named {}, target {};
  if (lstat(path, &named) != 0) return false;
  const bool file = S_ISREG(named.st_mode) || (S_ISLNK(named.st_mode) && stat(path, &target) == 0 && S_ISREG(target.st_mode));
  return file && unlink(path) == 0;
}

}  // namespace qor::shading
