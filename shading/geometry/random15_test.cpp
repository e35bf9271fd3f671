#include "geometry/random15.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "geometry/shading_clock.h"

namespace qor::shading {
namespace {

TEST(Random15Test, MatchesTheSampleGeneratorOfTheCStandard) {
  // The first draws of the portable rand() given in the C standard, seeded with 1.
  Random15 random(1);
  for (const int expected : {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086})
    EXPECT_EQ(random.Next(), expected);
}

TEST(Random15Test, FractionsStayBelowOneAndThresholdsMatchThem) {
  EXPECT_LT(Random15::Fraction(Random15::kMax), 1.0L);
  EXPECT_EQ(Random15::Fraction(0), 0.0L);
  for (const long double limit : {0.0L, 1.0L / 3, 0.5L, 0.999999L, 1.0L, 1.5L}) {
    const int below = Random15::DrawsBelow(limit);
    for (int draw = 0; draw <= Random15::kMax; ++draw)
      ASSERT_EQ(Random15::Fraction(draw) < limit, draw < below) << static_cast<double>(limit) << " " << draw;
  }
}

TEST(Random15Test, ClockSeedIsSecondsShiftedRightWithTheFirstDrawDiscarded) {
  auto drawsAt = [](std::int64_t seconds) {
    ScopedFixedClock clock(seconds);
    EXPECT_EQ(ClockSeconds(), seconds);
    Random15 random = Random15::FromClock();
    return std::array<int, 3>{random.Next(), random.Next(), random.Next()};
  };
  Random15 reference(500);
  reference.Next();
  const std::array<int, 3> expected{reference.Next(), reference.Next(), reference.Next()};
  EXPECT_EQ(drawsAt(1000), expected);
  EXPECT_EQ(drawsAt(1001), expected);
  EXPECT_NE(drawsAt(1002), expected);
}

// Streams are fixed by the generator's state and their number, differ from one another and from
// the generator itself, and leave it as it was.
TEST(Random15Test, StreamsFollowFromTheStateAndTheirNumber) {
  auto draws = [](Random15 random) {
    std::array<int, 8> values{};
    for (int& value : values) value = random.Next();
    return values;
  };
  Random15 base(12345);
  base.Next();
  const Random15 before = base;
  std::set<std::array<int, 8>> seen{draws(base)};
  for (std::uint32_t index = 0; index < 256; ++index) {
    EXPECT_EQ(draws(base.Stream(index)), draws(Random15(before).Stream(index)));
    EXPECT_TRUE(seen.insert(draws(base.Stream(index))).second) << index;
  }
  EXPECT_EQ(draws(base), draws(before));
  // No stream of the next state repeats one of this state.
  Random15 next = before;
  next.Next();
  for (std::uint32_t index = 0; index < 256; ++index) EXPECT_TRUE(seen.insert(draws(next.Stream(index))).second);
}

TEST(Random15Test, FixedClockIsReleasedAtTheEndOfItsScope) {
  {
    ScopedFixedClock outer(7);
    {
      ScopedFixedClock inner(9);
      EXPECT_EQ(ClockSeconds(), 9);
    }
    EXPECT_EQ(ClockSeconds(), 7);
  }
  EXPECT_GT(ClockSeconds(), 1'500'000'000);
}

}  // namespace
}  // namespace qor::shading
