// The view-factor routine when an allocation of its own fails: it says so to its caller in every
// output (NaN), and never gives a layer that looks like a result; with its memory it gives its
// whole result.

#include "int_lou/int_lou_az0.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "ado/testing/failing_allocation.h"

namespace {

constexpr int kCount = 19;

struct Outputs {
  std::array<float, 6> diffuse{};  // tau, absorptance, rho: front, then back
  std::array<std::array<float, kCount>, 8> profiles{};  // tau_dd, tau_d_dif, absorptance, rho_d_dif: front, then back

  std::array<float, 6 + 8 * kCount> All() const {
    std::array<float, 6 + 8 * kCount> all{};
    std::size_t i = 0;
    for (float value : diffuse) all[i++] = value;
    for (const auto& profile : profiles)
      for (float value : profile) all[i++] = value;
    return all;
  }
};

// Semi-transparent slats, in the infrared as the shadings compute them.
Outputs Call() {
  const float length = 16, distance = 14, angle = 45, absorptanceOut = 0.9f, absorptanceIn = 0.85f, tau = 0.05f;
  Outputs o;
  int_lou_az0("h", &length, &distance, &angle, &absorptanceOut, &absorptanceIn, &tau, &o.diffuse[0], &o.diffuse[1],
              &o.diffuse[2], o.profiles[0].data(), o.profiles[1].data(), o.profiles[2].data(), o.profiles[3].data(),
              &o.diffuse[3], &o.diffuse[4], &o.diffuse[5], o.profiles[4].data(), o.profiles[5].data(),
              o.profiles[6].data(), o.profiles[7].data(), 1);
  return o;
}

TEST(IntLouAz0, AnAllocationThatFailsMakesEveryOutputNaN) {
  using qor::ado::testing::AllocationsCounted;
  using qor::ado::testing::FailAllocation;
  FailAllocation(0);
  const auto whole = Call().All();
  const long allocations = AllocationsCounted();
  ASSERT_GT(allocations, 0);
  for (float value : whole) ASSERT_TRUE(std::isfinite(value));
  for (long n = 1; n <= allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
    FailAllocation(n);
    const auto outputs = Call().All();
    FailAllocation(0);
    for (float value : outputs) ASSERT_TRUE(std::isnan(value)) << value;
  }
  EXPECT_EQ(Call().All(), whole);
}

}  // namespace
