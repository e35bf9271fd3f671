#include "file_handler.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "ado/open_database_files.h"
#include "automation/automation_error.h"
#include "file_system.h"
#include "file_text_encoding.h"
#include "program_names.h"
#include "ui/message_box.h"

namespace qor::dbm::FileHandler {
namespace {

using automation::AutomationError;

class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

// The file's bytes. Only a regular file is read: a folder, a pipe or a device is refused (75), so
// that a read never waits or runs without end. So is a file of a database that a connection of this
// program has open (the database, its journal, log or shared memory): opening and closing it here
// would drop the connection's locks on it.
std::string ReadBytes(const std::string& path) {
  if (ado::IsFileOfOpenDatabase(path)) {
    throw AutomationError(automation::kPathFileAccessError,
                          "The file " + path +
                              " belongs to a database that this program has open: it is read only as that "
                              "database, not as a text file.",
                          kProjectSource);
  }
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Get() < 0) throw FileSystem::FileError(errno, path);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) throw FileSystem::FileError(errno, path);
  if (!S_ISREG(status.st_mode)) throw FileSystem::FileError(EISDIR, path);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileSystem::FileError(errno, path);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Reads until it succeeds or the user cancels; the failure that was cancelled, else none.
std::optional<AutomationError> ReadWithRetry(std::string_view folder, std::string_view filename,
                                             std::string& text) {
  const std::string path = FileSystem::BuildPath(folder, filename);
  for (;;) {
    std::optional<AutomationError> failure;
    try {
      text = FileTextToUtf8(ReadBytes(path));
      return std::nullopt;
    } catch (const MalformedUtf16& error) {
      failure = AutomationError(automation::kPathFileAccessError,
                                "The file " + path + " cannot be read as text: " + error.what() +
                                    ". Text files are read as UTF-8, as UTF-16 with its byte-order mark, or in "
                                    "the Windows code page 1252 (Latin-1).",
                                kProjectSource);
    } catch (const AutomationError& error) {
      failure = error;
    } catch (const std::bad_alloc&) {
      failure = automation::PlatformError(automation::kOutOfMemory, kProjectSource);
    } catch (const std::length_error&) {
      failure = automation::PlatformError(automation::kOutOfMemory, kProjectSource);
    }
    const int answer =
        ui::MessageBox(nullptr, failure->Description(), kProgramTitle, ui::MB_RETRYCANCEL | ui::MB_DEFBUTTON2);
    if (answer != ui::IDRETRY) return failure;
  }
}

}  // namespace

std::int32_t ReadTextFile(std::string_view folder, std::string_view filename, std::string& text) {
  const std::optional<AutomationError> failure = ReadWithRetry(folder, filename, text);
  return failure ? static_cast<std::int32_t>(failure->Number()) : 0;
}

std::string ReadTextFileOrRaise(std::string_view folder, std::string_view filename) {
  std::string text;
  if (std::optional<AutomationError> failure = ReadWithRetry(folder, filename, text)) throw *failure;
  return text;
}

}  // namespace qor::dbm::FileHandler
