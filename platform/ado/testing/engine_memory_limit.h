#pragma once
// Test support: the engine's memory held to a limit for the lifetime of the guard, so that what it
// asks for beyond the limit fails as it does when the memory of the process runs out.

namespace qor::ado::testing {

class ScopedEngineMemoryLimit {
public:
  // Lets the engine have room for this many bytes more than it holds now (at least one).
  explicit ScopedEngineMemoryLimit(long long room);
  ~ScopedEngineMemoryLimit();
  ScopedEngineMemoryLimit(const ScopedEngineMemoryLimit&) = delete;
  ScopedEngineMemoryLimit& operator=(const ScopedEngineMemoryLimit&) = delete;

private:
  long long previousSoft_;
  long long previousHard_;
};

}  // namespace qor::ado::testing
