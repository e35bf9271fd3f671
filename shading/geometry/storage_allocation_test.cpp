// Storage of a cell, ring or polygon list that cannot be had fails as the allocation failure it is,
// naming its object, and the program that traces goes on.

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "ado/testing/failing_allocation.h"
#include "geometry/plinea.h"
#include "geometry/poliarea.h"
#include "geometry/recinto.h"

namespace qor::shading {
namespace {

using qor::ado::testing::FailAllocation;

TEST(StorageAllocation, StorageThatCannotBeHadIsAnAllocationFailureNamingItsObject) {
  const struct {
    const char* text;
    void (*make)();
  } cases[] = {
      {"No hay memoria para el objeto PLINEA", [] { PLINEA ring(4); }},
      {"No hay memoria para el objeto RECINTO", [] { RECINTO cell(3); }},
      {"No hay memoria para el objeto POLIAREA", [] { POLIAREA area(2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool failed = false;
    try {
      FailAllocation(1);
      c.make();
    } catch (const std::bad_alloc& error) {
      FailAllocation(0);
      failed = true;
      EXPECT_STREQ(error.what(), c.text);
    }
    FailAllocation(0);
    EXPECT_TRUE(failed);
  }
}

}  // namespace
}  // namespace qor::shading
