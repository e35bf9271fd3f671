// The database layer when an allocation fails: a value copied without its memory throws
// std::bad_alloc and leaves its target as it was; a statement that ends while its connection's cache
// has no memory to keep it ends all the same (no exception leaves a destructor) and runs again
// later.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "ado/connection.h"
#include "ado/statement.h"
#include "ado/testing/failing_allocation.h"
#include "ado/variant.h"
#include "test_database.h"

namespace qor::ado {
namespace {

using testing::AllocationsCounted;
using testing::FailAllocation;

// Runs the operation, after prepare, with each of its allocations failing in turn (the library's own
// or the engine's); whether each failure made it throw (std::bad_alloc, or the engine's failure for
// want of memory), with the operation's own check of what it left.
void WithEachAllocationFailing(const std::function<void()>& prepare, const std::function<void()>& operation,
                               const std::function<void(bool threw)>& check) {
  prepare();
  FailAllocation(0);
  operation();
  const long allocations = AllocationsCounted();
  ASSERT_GT(allocations, 0);
  for (long n = 1; n <= allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
    prepare();
    bool threw = false;
    FailAllocation(n);
    try {
      operation();
    } catch (const std::bad_alloc&) {
      threw = true;
    } catch (const Error& error) {
      threw = true;
      EXPECT_EQ(error.Description(), "out of memory");
    }
    FailAllocation(0);
    check(threw);
  }
}

TEST(Allocation, AValueCopiedWithoutItsMemoryLeavesItsTargetAsItWas) {
  const Variant text(std::string(100, 't'));
  const Variant blob(Blob(100, 7));
  struct Case {
    const char* name;
    const Variant& source;
    Variant target;
  };
  Case cases[] = {
      {"text over a number", text, Variant(1)},
      {"text over a text", text, Variant(std::string(80, 'u'))},
      {"blob over a text", blob, Variant(std::string(80, 'u'))},
      {"text over a blob", text, Variant(Blob(3, 1))},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Variant before = c.target;
    Variant target;
    WithEachAllocationFailing([&] { target = before; }, [&] { target = c.source; },
                              [&](bool threw) { EXPECT_TRUE(threw ? target == before : target == c.source); });
    WithEachAllocationFailing([] {}, [&] { EXPECT_EQ(Variant(c.source), c.source); }, [](bool) {});
  }
}

TEST(Allocation, AStatementEndsAndRunsAgainWhenItsCacheHasNoMemoryToKeepIt) {
  const dbbuild::TestDatabase db("INSERT INTO Environment (Environment_id, name) VALUES (1, 'a');");
  Connection connection;
  connection.OpenFile(db.Path().string(), "");
  const auto name = [&] {
    Statement select(connection, "SELECT name FROM Environment WHERE Environment_id = ?;", {Variant(1)});
    return select.Step() ? select.Column(0).ToText() : "(none)";
  };
  WithEachAllocationFailing([] {}, [&] { EXPECT_EQ(name(), "a"); }, [&](bool) { EXPECT_EQ(name(), "a"); });
}

}  // namespace
}  // namespace qor::ado
