// An allocation that fails in the middle of a call, the library's own or the engine's, at a sample
// of the allocations of every export: the caller goes on, and the call either stores nothing (the
// file stays as it was, byte for byte), gives its failure value and says once that the memory ran
// out, after the boxes it showed before; or, where the failure was one that the engine recovers from
// itself, the call is complete as without it. The next call works as always.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ado/testing/failing_allocation.h"
#include "data/show_message.h"
#include "entry/testing/demo_database_calls.h"
#include "entry/testing/writing_exports.h"
#include "geometry/shading_clock.h"

namespace qor::calc {
namespace {

using qor::ado::testing::AllocationsCounted;
using qor::ado::testing::FailAllocation;

// The first kFirst allocations, the last, and one in each of kSpread equal stretches between them,
// at a place drawn by a generator seeded with the export's name, so that the exports are not all
// sampled at the same places of their calls.
std::vector<long> SampledAllocations(long count, const std::string& name) {
  constexpr long kFirst = 8, kSpread = 48;
  std::vector<long> sample;
  for (long n = 1; n <= std::min(count, kFirst); ++n) sample.push_back(n);
  if (count <= kFirst) return sample;
  const long stretch = (count - kFirst) / kSpread;
  if (stretch <= 1) {
    for (long n = kFirst + 1; n <= count; ++n) sample.push_back(n);
    return sample;
  }
  std::uint_fast32_t seed = 2166136261u;
  for (const char c : name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  std::minstd_rand draw(seed);
  for (long k = 0; k < kSpread; ++k) sample.push_back(kFirst + k * stretch + 1 + static_cast<long>(draw() % stretch));
  sample.push_back(count);
  return sample;
}

class FailingAllocation : public DemoDatabaseCalls<::testing::TestWithParam<Export>> {
protected:
  void SetUp() override { PlaceDatabase({{"shading 6", kShadingSix}}); }
  void TearDown() override {
    FailAllocation(0);
    DemoDatabaseCalls::TearDown();
  }

  // The call made with a sample of its allocations failing in turn.
  void FailSampledAllocationsOf(const Export& e) {
    e.call();  // what the first call of a process sets up once
    Restore();
    boxes_->Clear();
    FailAllocation(0);
    const double whole = e.call();
    const long allocations = AllocationsCounted();
    const std::string complete = qor::test::ReadFile(database_);
    const std::string ownBoxes = Shown();
    const std::string outOfMemory = std::string("Error: ") + kOutOfMemoryText + "\n";
    ASSERT_GT(allocations, 0);
    int failedCalls = 0;
    for (const long n : SampledAllocations(allocations, e.name)) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
      Restore();
      boxes_->Clear();
      FailAllocation(n);
      const double result = e.call();
      FailAllocation(0);
      const std::string shown = Shown();
      if (shown == ownBoxes && result == whole && qor::test::ReadFile(database_) == complete) continue;
      ++failedCalls;
      EXPECT_TRUE(AsItWas()) << "the file was changed";
      if (whole != 0.0) {
        EXPECT_EQ(result, 0.0);
      }
      // The boxes shown before the memory ran out, then that one.
      ASSERT_GE(shown.size(), outOfMemory.size()) << shown;
      const std::string before = shown.substr(0, shown.size() - outOfMemory.size());
      EXPECT_EQ(shown.substr(before.size()), outOfMemory) << shown;
      EXPECT_EQ(ownBoxes.substr(0, before.size()), before) << shown;
    }
    EXPECT_GT(failedCalls, 0);
    // The memory is there again: the call stores its results.
    Restore();
    boxes_->Clear();
    EXPECT_EQ(e.call(), whole);
    EXPECT_EQ(Shown(), ownBoxes);
    EXPECT_TRUE(qor::test::ReadFile(database_) == complete);
  }
};

TEST_P(FailingAllocation, WhicheverAllocationOfTheCallFailsTheCallSaysSoOnceAndStoresNothing) {
  FailSampledAllocationsOf(GetParam());
}

// The ray tracer in the calling program, on the shading threads: on a fixed clock, so that every
// call that runs through traces the same rays.
using FailingAllocationOfTheRayTracer = FailingAllocation;
TEST_F(FailingAllocationOfTheRayTracer, WhicheverAllocationOfTheCallFailsTheCallSaysSoOnceAndStoresNothing) {
  PlaceDatabase({{"shading 6", kShadingSix}, {"ray tracing", "UPDATE Settings SET CalculationMethod = 2, NumberOfRays = 62584;"}});
  const qor::shading::ScopedFixedClock clock(1'700'000'000);
  FailSampledAllocationsOf({"CalcRCShading", [] { return CalcRCShading(1); }});
}

std::vector<Export> EveryExport() {
  std::vector<Export> exports(std::begin(kWritingExports), std::end(kWritingExports));
  exports.insert(exports.end(), std::begin(kPaneOutputExports), std::end(kPaneOutputExports));
  return exports;
}

INSTANTIATE_TEST_SUITE_P(EveryExport, FailingAllocation, ::testing::ValuesIn(EveryExport()),
                         [](const ::testing::TestParamInfo<Export>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::calc
