#pragma once
// Files that are opened by name only when a regular file stands there, and never so that the open
// waits: a named pipe, a device or a socket put at such a name would keep an open or a read waiting
// for ever (or reading without end, as /dev/zero does), and a folder holds no file's text. What
// stands there instead is named, in the words of the messages that refuse it, and left as it is.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace qor::files {

// What stands at path instead of a regular file: "a folder", "a named pipe", "a device", "a socket",
// "no file" (any other kind), or "a link to nothing" (a symbolic link whose target is missing, through
// which a file would be created elsewhere). Null for a regular file (also behind a link) and where
// nothing stands at the name.
const char* NoFileAt(const char* path);

// The same for a kind of file, as stat gives it: null for a regular file.
const char* KindOfNoFile(mode_t mode);

// Opens path with the flags (and the mode for a file it creates), without waiting: the descriptor;
// else -1, with errno set, and with what stands at the name in noFile when that is no regular file
// (null otherwise).
int OpenRegularFile(const char* path, int flags, const char*& noFile, mode_t mode = 0666);

// Removes the file at path: a regular file, or a symbolic link to one (the link); anything else
// stands where it is. Whether something was removed.
bool RemoveRegularFile(const char* path);

// What reading a file gave.
struct FileRead {
  enum class Outcome { Read, NotOpened, NotRead };
  Outcome outcome = Outcome::NotOpened;
  std::string text;              // Read: the file, or its first bytes when it is not whole
  bool whole = false;            // Read: the text is the whole file, which holds no more than the limit
  const char* noFile = nullptr;  // NotOpened: what stands at the name instead of a regular file, if that is why
  int error = 0;                 // NotOpened, NotRead: the system's reason (errno)
};

// What is read of a file that holds more than the limit.
enum class BeyondLimit { Nothing, FirstBytes };

// Reads the regular file at path in bulk, so that a file however large takes no more memory than the
// limit: of a file that holds more, nothing (without a read where its size shows it at once), or its
// first limit bytes.
FileRead ReadRegularFile(const char* path, std::size_t limit, BeyondLimit beyond = BeyondLimit::Nothing);

}  // namespace qor::files
