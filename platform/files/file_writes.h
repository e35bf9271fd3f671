#pragma once
// Writes into an open file, all through one function, which a test may put in the system's place to
// play a disk that runs full or fails at a chosen write.

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace qor::files {

// Writes text at offset: how many bytes were written, all of them unless the write failed (errno
// then says why; a write that puts nothing on the disk counts as a full disk).
std::size_t WriteAt(int file, std::string_view text, off_t offset);

// The form of the system's pwrite.
using WriteFunction = ssize_t (*)(int file, const void* data, std::size_t size, off_t offset);

// While alive, WriteAt writes through the given function instead of the system's.
class ScopedWriteFunction {
public:
  explicit ScopedWriteFunction(WriteFunction write);
  ~ScopedWriteFunction();
  ScopedWriteFunction(const ScopedWriteFunction&) = delete;
  ScopedWriteFunction& operator=(const ScopedWriteFunction&) = delete;

private:
  WriteFunction previous_;
};

}  // namespace qor::files
