// The library leaves the heap policy of the program that calls it alone: a program that sets its own
// C library heap thresholds keeps them through the library's calls.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>

#include "entry/testing/pane_exports_test_support.h"
#include "process/process_environment.h"

namespace qor::calc {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHeap = true;
#elif defined(__has_feature)
constexpr bool kSanitizerHeap = __has_feature(address_sanitizer);
#else
constexpr bool kSanitizerHeap = false;
#endif

constexpr int kTrimThreshold = 1 << 20;
// Blocks below this size come from the heap rather than from a mapping of their own.
constexpr int kMmapThreshold = 16 << 20;
constexpr std::size_t kBlock = 8 << 20;

// Takes a block from the heap and gives it back.
void TakeAndFree(std::size_t size) {
  static void* volatile block;
  block = std::malloc(size);
  ASSERT_NE(block, nullptr);
  std::free(block);
}

TEST(CallerAllocator, AProgramsHeapTrimThresholdHoldsThroughACall) {
  if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's heap stands in for the C library's";
  pane_exports_test::PlaceDemoPaneDatabase(qor::process::ExecutableFolder());
  ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, kMmapThreshold), 1);
  ASSERT_EQ(mallopt(M_TRIM_THRESHOLD, kTrimThreshold), 1);
  ASSERT_EQ(CalcRCPane(3), 1.0);
  TakeAndFree(kBlock);
  // The free space left at the top of the heap: beyond the threshold it would have gone back.
  EXPECT_LE(mallinfo2().keepcost, static_cast<std::size_t>(kTrimThreshold));
}

}  // namespace
}  // namespace qor::calc
