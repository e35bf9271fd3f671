#include "geometry/random15.h"

#include "geometry/shading_clock.h"

namespace qor::shading {

Random15 Random15::FromClock() {
  const auto seconds = static_cast<std::uint32_t>(ClockSeconds());
  Random15 generator(seconds >> 1);
  generator.Next();
  return generator;
}

Random15 Random15::Stream(std::uint32_t index) const {
  // The finaliser of SplitMix64, which spreads every input bit over the whole output.
  std::uint64_t z = (static_cast<std::uint64_t>(state_) << 32 | index) + 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  return Random15(static_cast<std::uint32_t>(z >> 32));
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
