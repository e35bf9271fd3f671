/*
 * Carries a text to an open file in as many positional writes as it takes. The function that does
 * the writing is one pointer for the whole process, which a scoped object swaps and puts back.
 */
#include "files/file_writes.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace qor::files {
namespace {

std::atomic<WriteFunction> writeFunction{&pwrite};

}  // namespace

std::size_t WriteAt(int file, std::string_view text, off_t offset) {
  std::size_t written = 0;
  const WriteFunction write = writeFunction.load();
  while (written < text.size()) {
    const ssize_t put = write(file, text.data() + written, text.size() - written, offset + static_cast<off_t>(written));
    if (put > 0) {
      written += static_cast<std::size_t>(put);
    } else if (put == 0) {
      errno = ENOSPC;
      break;
    } else if (errno != EINTR) {
      break;
    }
  }
  return written;
}

ScopedWriteFunction::ScopedWriteFunction(WriteFunction write) : previous_(writeFunction.exchange(write)) {}

// Restores what the constructor found, so nested scopes must end in reverse order.
ScopedWriteFunction::~ScopedWriteFunction() { writeFunction.store(previous_); }

}  // namespace qor::files
