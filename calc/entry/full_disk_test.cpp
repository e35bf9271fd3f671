// A disk that runs full in the middle of a call: whichever write to the database file or its journal
// fails, the call stores nothing (the file stays as it was, byte for byte, with no journal beside it),
// gives its failure value and says so in one box that names the database. The engine ends the call's
// transaction itself after some of these failures; what the call writes after it must not be kept
// on its own.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ado/testing/failing_disk.h"
#include "entry/testing/demo_database_calls.h"

namespace qor::calc {
namespace {

// An export on a demo record whose results the demo database as built does not hold yet, so that the
// call writes; its result (0 for the exports that return nothing). The graphs and tables of panes
// are not among them: they compute no Ra, and so write nothing.
struct Export {
  const char* name;
  std::function<double()> call;
};

void PrintTo(const Export& e, std::ostream* out) { *out << e.name; }

const Export kExports[] = {
    {"CalcRCPane", [] { return CalcRCPane(4); }},
    {"CreateReportPane", [] { CreateReportPane(4, 1); return 0.0; }},
    {"CalcRCShading", [] { return CalcRCShading(1); }},
    {"CreateGraphShading", [] { CreateGraphShading(1, 1, 0); return 0.0; }},
    {"CreateReportShading", [] { CreateReportShading(1, 1); return 0.0; }},
    {"CreateTableShading", [] { CreateTableShading(1, 1, 0); return 0.0; }},
    {"CalcAllTransp_sys", [] { CalcAllTransp_sys(7, 0, 1, 0); return 0.0; }},
    {"CreateGraphTranspSys", [] { CreateGraphTranspSys(7, 0, 1, 0); return 0.0; }},
    {"CreateTableTranspSys", [] { CreateTableTranspSys(7, 0, 1, 0); return 0.0; }},
    {"CreateTableTranspSysSolAbs", [] { CreateTableTranspSysSolAbs(7, 1, 0); return 0.0; }},
    {"CalcRCLayer", [] { return CalcRCLayer(1, 5); }},
    {"CalcAllWindow_system", [] { CalcAllWindow_system(1, 0, 0, 0); return 0.0; }},
    {"CreateTableWindowSysSolAbs", [] { CreateTableWindowSysSolAbs(1, 1, 0); return 0.0; }},
};

// Shading 6, which CalcRCLayer works on: a copy of the demo's venetian blind with its angle rows.
constexpr const char* kShadingSix = R"sql(
CREATE TEMP TABLE blind AS SELECT * FROM Shading WHERE Shading_id = 1;
UPDATE blind SET Shading_id = 6;
INSERT INTO Shading SELECT * FROM blind;
CREATE TEMP TABLE rows AS SELECT * FROM Shading_integrated_data_temp WHERE Shading_id = 1;
UPDATE rows SET Shading_id = 6;
INSERT INTO Shading_integrated_data_temp SELECT * FROM rows;
)sql";

class FullDisk : public DemoDatabaseCalls<::testing::TestWithParam<Export>> {
protected:
  static void SetUpTestSuite() { qor::ado::testing::InstallFailingDisk(); }
  void SetUp() override { PlaceDatabase({{"shading 6", kShadingSix}}); }  // opened again on the failing disk
  void TearDown() override {
    qor::ado::testing::FailWrite(0);
    DemoDatabaseCalls::TearDown();
  }
};

TEST_P(FullDisk, WhicheverWriteOfTheCallFailsNothingOfItIsStored) {
  const Export& e = GetParam();
  qor::ado::testing::FailWrite(0);
  const double whole = e.call();
  const int writes = qor::ado::testing::WritesCounted();
  ASSERT_GT(writes, 0) << "the call wrote nothing";
  ASSERT_FALSE(AsItWas());
  const std::string ownBoxes = Shown();  // the call's own notes, before it writes
  const std::string full = "Error: The disk of the database " + database_.string() + " is full: nothing is stored.\n";
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(writes));
    Restore();
    boxes_->Clear();
    qor::ado::testing::FailWrite(n);
    const double result = e.call();
    qor::ado::testing::FailWrite(0);
    EXPECT_TRUE(AsItWas()) << "the file was changed";
    if (whole != 0.0) {
      EXPECT_EQ(result, 0.0);
    }
    EXPECT_EQ(Shown(), ownBoxes + full);
  }
  // The disk has room again: the call stores its results.
  Restore();
  boxes_->Clear();
  EXPECT_EQ(e.call(), whole);
  EXPECT_EQ(Shown(), ownBoxes);
  EXPECT_FALSE(AsItWas());
}

INSTANTIATE_TEST_SUITE_P(EveryExportThatWrites, FullDisk, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<Export>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::calc
