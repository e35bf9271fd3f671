#include "geometry/random15.h"

#include "geometry/shading_clock.h"

namespace qor::shading {

Random15 Random15::FromClock() {
  const auto seconds = static_cast<std::uint32_t>(ClockSeconds());
  Random15 generator(seconds >> 1);
  generator.Next();
  return generator;
}

int Random15::DrawsBelow(long double limit) {
  // Fraction grows with the draw, so the draws below the limit are a prefix of 0..32767.
  int low = 0;
  int high = kMax + 1;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (Fraction(middle) < limit)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

}  // namespace qor::shading
