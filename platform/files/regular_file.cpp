#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace qor::files {

const char* KindOfNoFile(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return S_ISCHR(mode) || S_ISBLK(mode) ? "a device" : "no file";
}

const char* NoFileAt(const char* path) {
  struct stat status {};
  if (stat(path, &status) == 0) return KindOfNoFile(status.st_mode);
  // Only a link names nothing here: a file another program made since the stat is a file (two programs
  // taking turns at a lock file remove and make it again at any moment).
  const int error = errno;
  const char* noFile = error == ENOENT && lstat(path, &status) == 0 && S_ISLNK(status.st_mode) ? "a link to nothing" : nullptr;
  errno = error;
  return noFile;
}

int OpenRegularFile(const char* path, int flags, const char*& noFile, mode_t mode) {
  // Looked at first, so that nothing at the name is opened (an open may already act on a device),
  // and again once open, in case the name was changed in between.
  noFile = NoFileAt(path);
  if (noFile != nullptr) {
    errno = EEXIST;
    return -1;
  }
  const int file = open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  if (file < 0) return -1;
  struct stat status {};
  const bool examined = fstat(file, &status) == 0;
  const int error = examined ? EEXIST : errno;
  if (!examined || (noFile = KindOfNoFile(status.st_mode)) != nullptr) {
    close(file);
    errno = error;
    return -1;
  }
  return file;
}

bool RemoveRegularFile(const char* path) {
  struct stat named {}, target {};
  if (lstat(path, &named) != 0) return false;
  const bool file = S_ISREG(named.st_mode) || (S_ISLNK(named.st_mode) && stat(path, &target) == 0 && S_ISREG(target.st_mode));
  return file && unlink(path) == 0;
}

FileRead ReadRegularFile(const char* path, std::size_t limit, BeyondLimit beyond) {
  FileRead read;
  const int file = OpenRegularFile(path, O_RDONLY, read.noFile);
  if (file < 0) {
    read.error = errno;
    return read;
  }
  read.outcome = FileRead::Outcome::Read;
  struct stat status {};
  const std::size_t size = fstat(file, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
  if (size > limit && beyond == BeyondLimit::Nothing) {
    close(file);
    return read;
  }
  // One byte beyond the limit tells a file that holds more. Sized by the file as it is now, and grown
  // should it grow while it is read.
  const std::size_t most = limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  std::string& text = read.text;
  text.resize(std::min(most, std::max<std::size_t>(size, 1)));
  std::size_t length = 0;
  for (;;) {
    if (length == text.size()) {
      if (length == most) break;
      text.resize(std::min(most, length + std::max<std::size_t>(length, 65536)));
    }
    const ssize_t got = ::read(file, text.data() + length, text.size() - length);
    if (got > 0) {
      length += static_cast<std::size_t>(got);
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      read.outcome = FileRead::Outcome::NotRead;
      read.error = errno;
      length = 0;
      break;
    }
  }
  close(file);
  read.whole = length <= limit;
  text.resize(read.whole || beyond == BeyondLimit::FirstBytes ? std::min(length, limit) : 0);
  return read;
}

}  // namespace qor::files
