// CalcAllTransp_sys called as a program calls it, with the calculation database and the spectra files
// in the program's folder: what it writes, and what it leaves alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "test_database.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "entry/testing/transparent_system_test_support.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;
using namespace transparent_system_test;

namespace {

constexpr const char* kOnlyCen =
    "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, CalculationMethod, "
    "NumberOfRays) VALUES (-1, 0, 0, 0, -1, 0, 1, 1000);";

class TransparentSystemExports : public ::testing::Test {
protected:
  void SetUp() override {
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    const std::string results = ", u_value, g_value, g_value_conv, g_value_vent, g_value_ir, f_value, "
                                "transmission_solar, transmission_visual, transmission_uv, Ra";
    const std::string stored = ", 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125";
    qor::dbbuild::BuildDatabase(
        folder_ / "QOR.mdb",
        {qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()), {"settings", kOnlyCen},
         {"rows", ReadDemoSql("gases.sql") + ReadDemoSql("environments.sql") + kPanes +
                      SystemSql(1, "Bob''s 4-16-4", 1, {{'P', 1}, {'G', 1, 16}, {'P', 1}}, results, stored) +
                      SystemSql(2, "missing pane", 1, {{'P', 1}, {'G', 1, 16}, {'P', 77}}, results, stored)}});
  }
  void TearDown() override { fs::remove(folder_ / "QOR.mdb"); }

  Snapshot Take() const {
    return TakeSnapshot(folder_ / "QOR.mdb", {{"Transparent_system", "Transparent_system_id"},
                                              {"Layer", "Transparent_system_id || '/' || Layer_id"},
                                              {"Environment", "Environment_id"},
                                              {"Pane", "PaneID"}});
  }

  void Execute(const std::string& sql) const { ExecuteSql(folder_ / "QOR.mdb", sql); }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
};

}  // namespace

TEST_F(TransparentSystemExports, CalcAllWritesTheResultColumnsOfItsRowAndNothingElse) {
  const Snapshot before = Take();
  CalcAllTransp_sys(1, 0, 0, 0);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  const Snapshot after = Take();
  // Ra is not computed without visual spectra and keeps the stored value; name and
  // Calculation_method are written as read.
  std::set<std::string> expected;
  for (const char* column : {"u_value", "g_value", "g_value_conv", "g_value_vent", "g_value_ir", "f_value",
                             "transmission_solar", "transmission_visual", "transmission_uv"})
    expected.insert(std::string("Transparent_system/1/") + column);
  EXPECT_EQ(Changed(before, after), expected);
  EXPECT_EQ(after.at("Transparent_system/1/name"), "Bob's 4-16-4");
  EXPECT_EQ(after.at("Transparent_system/1/Calculation_method"), "CEN");
  EXPECT_NEAR(std::stod(after.at("Transparent_system/1/u_value")), 2.742, 0.010);
  EXPECT_NEAR(std::stod(after.at("Transparent_system/1/transmission_visual")), 0.81, 0.01);
}

TEST_F(TransparentSystemExports, AStackThatCannotBeCalculatedChangesNothing) {
  const Snapshot before = Take();
  CalcAllTransp_sys(2, 1, 1, 0);
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{"Layer 3 of Transparent System: pane 77 not found !"});
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
  boxes_->Clear();
  CalcAllTransp_sys(3, 0, 0, 0);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{"Unknown id"});
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
}

// A gas mix with a number that is NULL or not finite is shown as a failure and not used, so the system
// is not calculated and nothing is written; once repaired, it calculates.
TEST_F(TransparentSystemExports, AGasMixWithANumberThatIsMissingOrNotFiniteStopsTheSystemUntilRepaired) {
  const Snapshot before = Take();
  std::string stored;
  {
    qor::ado::Connection connection;
    connection.Open("Data Source=" + (folder_ / "QOR.mdb").string() + ";");
    qor::ado::Recordset rows;
    rows.Open(connection, "SELECT printf('%.17g', conduction2) FROM Gas_mix WHERE Gas_mix_id = 1");
    stored = rows.GetFields().Item(0).ToText();
  }
  const std::string notFinite = "Description = Gas 1: conduction2 is not a finite number; the record is not used";
  const struct {
    const char* bad;
    std::string shown;
  } cases[] = {{"NULL", "Description = Invalid use of Null"}, {"'nan'", notFinite}, {"1e999", notFinite}};
  for (const auto& [bad, expected] : cases) {
    SCOPED_TRACE(bad);
    Execute(std::string("UPDATE Gas_mix SET conduction2 = ") + bad + " WHERE Gas_mix_id = 1");
    boxes_->Clear();
    CalcAllTransp_sys(1, 0, 0, 0);
    const std::vector<std::string> shown = Texts(boxes_->Boxes());
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find(expected), std::string::npos) << shown.front();
    EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
  }
  Execute("UPDATE Gas_mix SET conduction2 = " + stored + " WHERE Gas_mix_id = 1");
  boxes_->Clear();
  CalcAllTransp_sys(1, 0, 0, 0);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  EXPECT_EQ(Changed(before, Take()).count("Transparent_system/1/u_value"), 1u);
}

}  // namespace qor::calc
