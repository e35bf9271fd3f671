#pragma once
// The tracer's own pseudo-random generator: integers 0 to 32767, the linear congruential generator of
// the C standard's sample rand(). Each model call owns one, so no call disturbs another.

#include <cstdint>

namespace qor::shading {

class Random15 {
public:
  static constexpr int kMax = 32767;

  explicit Random15(std::uint32_t seed) : state_(seed) {}
  // Seeded with the clock in seconds shifted right by one bit; the first draw is discarded.
  static Random15 FromClock();

  int Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

  // The generator of stream number index of this one, for work split into parts that may run in any
  // order: seeded with a hash of this generator's state and the number, so that the streams neither
  // follow from one another nor change this generator.
  Random15 Stream(std::uint32_t index) const;

  // A draw as a fraction of 32767, in extended precision so that the largest draw stays below 1.
  static long double Fraction(int draw) {
    return static_cast<long double>(draw) * static_cast<long double>(3.051850947599719e-05);
  }

  // The number of draws whose fraction lies below limit: "fraction < limit" is "draw < DrawsBelow(limit)".
  static int DrawsBelow(long double limit);

private:
  std::uint32_t state_;
};

}  // namespace qor::shading
