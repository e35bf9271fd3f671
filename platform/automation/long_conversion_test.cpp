/*
 * Checks RoundToLong with values on both sides of its decisions: halves, the ends of the 32-bit
 * range, and numbers that are not finite.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "automation/expect_error.h"
#include "automation/long_conversion.h"

namespace qor::automation {
namespace {

TEST(RoundToLong, RoundsHalvesToTheEvenNeighbour) {
  // 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor
  // would wrongly give 1. For -2147483648.5 the floor is -2147483649, which is odd, so the half
  // goes up to -2147483648 and still fits.
  const std::pair<double, std::int32_t> cases[] = {
      {0.0, 0},
      {1.4, 1},
      {1.5, 2},
      {1.6, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-2.6, -3},
      {0.49999999999999994, 0},
      {2147483647.0, 2147483647},
      {2147483647.4, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundToLong(value, "Test"), expected) << value;
}

TEST(RoundToLong, RaisesOverflowOutsideTheRange) {
  // 2147483647.5 lies between an odd and an even number, so it goes up to 2147483648, one too
  // many.
  const double cases[] = {2147483647.5,
                          2147483648.0,
                          -2147483649.0,
                          -2147483648.6,
                          1e300,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  for (double value : cases) {
    EXPECT_TRUE(Raises([&] { RoundToLong(value, "Test Source"); }, {6, "Overflow", "Test Source"})) << value;
  }
}

}  // namespace
}  // namespace qor::automation
