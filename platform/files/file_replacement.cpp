#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "files/regular_file.h"

namespace qor::files {
namespace {

FileWrite NotWritten(int error) {
  FileWrite result;
  result.error = error;
  return result;
}

// A new file beside target, named after it and this process, for the new text: the descriptor, with
// its name; -1 with errno when none can be made.
int CreateBeside(const std::string& target, std::string& name) {
  static std::atomic<unsigned> made{0};
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "." + base + "." + std::to_string(getpid()) + "." + std::to_string(made++);
    const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

bool WriteAll(int file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(file, text.data(), text.size());
    if (put > 0) {
      text.remove_prefix(static_cast<std::size_t>(put));
    } else if (put == 0) {
      errno = ENOSPC;
      return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// The file rewritten where it stands; one that cannot be written whole is emptied, so that it does not
// pass for complete.
FileWrite RewriteInPlace(const std::string& target, std::string_view text) {
  const char* noFile = nullptr;
  const int file = OpenRegularFile(target.c_str(), O_WRONLY | O_TRUNC, noFile);
  if (file < 0) return NotWritten(errno);
  bool whole = WriteAll(file, text);
  int error = errno;
  if (!whole) static_cast<void>(ftruncate(file, 0));
  if (close(file) != 0 && whole) {
    whole = false;
    error = errno;
  }
  if (!whole) return NotWritten(error);
  FileWrite result;
  result.written = true;
  return result;
}

}  // namespace

FileWrite ReplaceRegularFile(const std::string& path, std::string_view text) {
  FileWrite result;
  result.noFile = NoFileAt(path.c_str());
  if (result.noFile != nullptr) {
    result.error = EEXIST;
    return result;
  }
  // The file that stands at the name, through a symbolic link too, is the one replaced.
  std::string target = path;
  struct stat old {};
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists) {
    if (access(path.c_str(), W_OK) != 0) return NotWritten(errno);
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return NotWritten(errno);
    target = resolved;
  }
  std::string name;
  const int file = CreateBeside(target, name);
  if (file < 0) {
    // A folder where no file may be made, with a file in it that may be written.
    if (exists && (errno == EACCES || errno == EPERM)) return RewriteInPlace(target, text);
    return NotWritten(errno);
  }
  if (exists) static_cast<void>(fchmod(file, old.st_mode & 0777));
  bool whole = WriteAll(file, text);
  int error = errno;
  if (close(file) != 0 && whole) {
    whole = false;
    error = errno;
  }
  if (whole && rename(name.c_str(), target.c_str()) != 0) {
    whole = false;
    error = errno;
  }
  if (!whole) {
    unlink(name.c_str());
    return NotWritten(error);
  }
  result.written = true;
  return result;
}

}  // namespace qor::files
