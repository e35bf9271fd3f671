#pragma once
// The clock in whole seconds that seeds the ray tracer's generators. It lives in one shared library,
// so a test that fixes it fixes it for every shading library of the process.

#include <cstdint>

namespace qor::shading {

std::int64_t ClockSeconds();

// While alive, ClockSeconds returns the given value.
class ScopedFixedClock {
public:
  explicit ScopedFixedClock(std::int64_t seconds);
  ~ScopedFixedClock();
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

private:
  bool wasFixed_;
  std::int64_t previous_;
};

}  // namespace qor::shading
