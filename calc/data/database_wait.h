#pragma once
// How long a call waits for its database while another program holds it: to open it, to take its
// write lock as the call starts and to commit as it ends. The wait is the same whatever the other
// program holds: a write in progress, an exclusive lock, or a read whose open transaction keeps the
// call's commit waiting.

#include <chrono>

namespace qor::calc {

inline constexpr std::chrono::milliseconds kDatabaseWait{60000};

// The wait of the calls of this process: kDatabaseWait, unless a ScopedDatabaseWait sets another.
std::chrono::milliseconds DatabaseWait();

// Tests: sets the wait of the calls for the lifetime of the object.
class ScopedDatabaseWait {
public:
  explicit ScopedDatabaseWait(std::chrono::milliseconds wait);
  ~ScopedDatabaseWait();
  ScopedDatabaseWait(const ScopedDatabaseWait&) = delete;
  ScopedDatabaseWait& operator=(const ScopedDatabaseWait&) = delete;

private:
  std::chrono::milliseconds previous_;
};

}  // namespace qor::calc
