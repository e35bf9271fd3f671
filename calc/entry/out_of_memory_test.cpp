// Memory that runs out in a call, here in the engine (its memory held to a limit): the call says so in
// one box and shows nothing after it, stores nothing (the database file stays as it was, byte for
// byte) and gives its failure value; the next call shows its boxes again. (An allocation of the
// library's own that fails is shown once by the export's guard: exports_test.)

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <string>

#include "ado/testing/engine_memory_limit.h"
#include "data/show_message.h"
#include "entry/testing/demo_database_calls.h"

namespace qor::calc {
namespace {

const std::string kOutOfMemory = std::string("Error: ") + kOutOfMemoryText + "\n";

class OutOfMemory : public DemoDatabaseCalls<> {
protected:
  void SetUp() override { PlaceDatabase(); }
};

// The engine is given ever more room, from none to what the whole call needs: wherever its memory
// runs out (opening the database, reading its schema, the records, the write-backs, the commit),
// the call says so once and stores nothing.
TEST_F(OutOfMemory, WhereverTheEngineRunsOutTheCallSaysSoOnceAndStoresNothing) {
  int shortOfMemory = 0;
  bool completed = false;
  for (long long room = 1; !completed && room <= (8 << 20); room += 4 << 10) {
    SCOPED_TRACE(std::to_string(room) + " bytes of room");
    CloseKeptConnection();  // the call opens the file under the limit
    Restore();
    boxes_->Clear();
    double result = 0;
    {
      const qor::ado::testing::ScopedEngineMemoryLimit limit(room);
      result = CalcRCPane(4);
    }
    completed = boxes_->Boxes().empty();
    if (completed) {
      EXPECT_EQ(result, 1.0);
      EXPECT_FALSE(AsItWas());
      break;
    }
    ++shortOfMemory;
    EXPECT_EQ(Shown(), kOutOfMemory);
    EXPECT_EQ(result, 0.0);
    EXPECT_TRUE(AsItWas()) << "the file was changed";
  }
  EXPECT_TRUE(completed);
  EXPECT_GT(shortOfMemory, 10);
}

// What a call ran out of is its own: the next call shows its boxes again.
TEST_F(OutOfMemory, TheCallAfterOneThatRanOutShowsItsBoxesAgain) {
  {
    const qor::ado::testing::ScopedEngineMemoryLimit limit(1);
    EXPECT_EQ(CalcRCPane(4), 0.0);
  }
  EXPECT_EQ(Shown(), kOutOfMemory);
  boxes_->Clear();
  EXPECT_EQ(CalcRCPane(999), 0.0);
  EXPECT_EQ(Shown(), "Error: Unknown id: no pane 999\n");
}

}  // namespace
}  // namespace qor::calc
