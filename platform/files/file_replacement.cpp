#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/file_beside.h"
#include "files/file_writes.h"
#include "files/regular_file.h"

namespace qor::files {
namespace {

FileWrite NotWritten(int error) {
  FileWrite result;
  result.error = error;
  return result;
}

FileWrite Written() {
  FileWrite result;
  result.written = true;
  return result;
}

// Reads text.size() bytes from the start of the file into text: whether all of them were read.
bool ReadStart(int file, std::string& text) {
  std::size_t length = 0;
  while (length < text.size()) {
    const ssize_t got = pread(file, text.data() + length, text.size() - length, static_cast<off_t>(length));
    if (got > 0) {
      length += static_cast<std::size_t>(got);
    } else if (got == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

// Writes text over the old text of the open file: 0, or the reason it was not written whole, the old
// text then standing as it was. The part beyond the old text, which needs new room on the disk, goes
// first, so that a full disk refuses it before the old text is touched; the old blocks are then
// written over, and the file is cut to length only once the text is in it whole. Should writing over
// them fail all the same (a limit on the size of files, a disk error), the old text is put back; a
// file whose old text cannot be read to keep it, or put back, is emptied rather than left in part
// new, as if complete.
int WriteOverOldText(int file, std::string_view text) {
  struct stat status {};
  if (fstat(file, &status) != 0) return errno;
  const std::size_t oldSize = static_cast<std::size_t>(status.st_size);
  const std::size_t over = std::min(text.size(), oldSize);
  std::string old(over, '\0');
  const bool kept = ReadStart(file, old);
  if (text.size() > oldSize) {
    const std::string_view beyond = text.substr(oldSize);
    if (WriteAt(file, beyond, static_cast<off_t>(oldSize)) < beyond.size()) {
      const int error = errno;
      static_cast<void>(ftruncate(file, static_cast<off_t>(oldSize)));
      return error;
    }
  }
  const std::size_t writtenOver = WriteAt(file, text.substr(0, over), 0);
  int error = writtenOver < over ? errno : 0;
  if (error == 0 && text.size() < oldSize && ftruncate(file, static_cast<off_t>(text.size())) != 0) error = errno;
  if (error != 0) {
    const bool putBack = kept && WriteAt(file, std::string_view(old).substr(0, writtenOver), 0) == writtenOver &&
                         ftruncate(file, static_cast<off_t>(oldSize)) == 0;
    if (!putBack) static_cast<void>(ftruncate(file, 0));
  }
  return error;
}

// The file rewritten where it stands.
FileWrite RewriteInPlace(const std::string& target, std::string_view text, Sync sync) {
  const char* noFile = nullptr;
  int file = OpenRegularFile(target.c_str(), O_RDWR, noFile);
  if (file < 0 && errno == EACCES) file = OpenRegularFile(target.c_str(), O_WRONLY, noFile);
  if (file < 0) return NotWritten(errno);
  int error = WriteOverOldText(file, text);
  if (error == 0 && sync == Sync::ToDisk && fsync(file) != 0) error = errno;
  if (close(file) != 0 && error == 0) error = errno;
  return error == 0 ? Written() : NotWritten(error);
}

// The text written whole into the new file, and put on the disk when asked: 0, or the reason.
int WriteNewFile(int file, std::string_view text, Sync sync) {
  int error = WriteAt(file, text, 0) < text.size() ? errno : 0;
  if (error == 0 && sync == Sync::ToDisk && fsync(file) != 0) error = errno;
  if (close(file) != 0 && error == 0) error = errno;
  return error;
}

bool Refused(int error) { return error == EACCES || error == EPERM; }

}  // namespace

FileWrite ReplaceRegularFile(const std::string& path, std::string_view text, Sync sync) {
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
  RemoveLeftBehind(target);
  std::string name;
  const int file = CreateBeside(target, name);
  if (file < 0) {
    // A folder where no file may be made, with a file in it that may be written.
    if (exists && Refused(errno)) return RewriteInPlace(target, text, sync);
    return NotWritten(errno);
  }
  if (exists) static_cast<void>(fchmod(file, old.st_mode & 0777));
  const int error = WriteNewFile(file, text, sync);
  if (error == 0 && rename(name.c_str(), target.c_str()) == 0) return Written();
  const int renameError = error == 0 ? errno : 0;
  unlink(name.c_str());
  // A file that may be written but not replaced, as another user's in a folder with the sticky bit.
  if (exists && Refused(renameError)) return RewriteInPlace(target, text, sync);
  return NotWritten(error != 0 ? error : renameError);
}

std::string NotWrittenReason(int error) {
  return error == ENOSPC || error == EDQUOT ? "the disk is full" : std::strerror(error);
}

}  // namespace qor::files
