/*
 * Returns the system time unless a scope has pinned a value in the single record that the reader
 * and the scopes share.
 */
#include "geometry/shading_clock.h"

#include <ctime>

namespace qor::shading {
namespace {

struct FixedClock {
  bool fixed = false;
  std::int64_t seconds = 0;
};

// Built on first call, so it is ready even during static initialisation elsewhere.
FixedClock& Fixed() {
  static FixedClock clock;
  return clock;
}

}  // namespace

std::int64_t ClockSeconds() {
  const FixedClock& clock = Fixed();
  return clock.fixed ? clock.seconds : static_cast<std::int64_t>(std::time(nullptr));
}

ScopedFixedClock::ScopedFixedClock(std::int64_t seconds)
    : wasFixed_(Fixed().fixed), previous_(Fixed().seconds) {
  Fixed() = {true, seconds};
}

// Puts back what the constructor saved, so nested scopes must end in reverse order.
ScopedFixedClock::~ScopedFixedClock() { Fixed() = {wasFixed_, previous_}; }

}  // namespace qor::shading
