// CalcAllTransp_sys called as a program calls it, with the calculation database and the spectra files
// in the program's folder: what it writes, and what it leaves alone.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "format/number_format.h"
#include "test_database.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "entry/testing/demo_database.h"
#include "entry/testing/transparent_system_test_support.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/spectra_folder.h"
#include "system/testing/heat_balance_references.h"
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
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{"Unknown id: no transparent system 3"});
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
  const struct {
    const char* bad;
    std::string shown;
  } cases[] = {{"NULL", "Gas 1: conduction2 NULL is not a number; the record is not used"},
               {"'nan'", "Gas 1: conduction2 'nan' is not a finite number; the record is not used"},
               {"1e999", "Gas 1: conduction2 inf is not a finite number; the record is not used"}};
  for (const auto& [bad, expected] : cases) {
    SCOPED_TRACE(bad);
    Execute(std::string("UPDATE Gas_mix SET conduction2 = ") + bad + " WHERE Gas_mix_id = 1");
    boxes_->Clear();
    CalcAllTransp_sys(1, 0, 0, 0);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{expected});
    EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
  }
  Execute("UPDATE Gas_mix SET conduction2 = " + stored + " WHERE Gas_mix_id = 1");
  boxes_->Clear();
  CalcAllTransp_sys(1, 0, 0, 0);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  EXPECT_EQ(Changed(before, Take()).count("Transparent_system/1/u_value"), 1u);
}

namespace {

// What the demo window says when its glazing, transparent system 2, is refused.
constexpr const char* kDemoWindowsGlazingRefused =
    "Window System 1 (Wood 68 window, double glazing 4-16-4 argon): its transparent system 2 (Double glazing "
    "4-16-4 argon) cannot be calculated; the window system is not calculated";

// The demo database in the program's folder, with a change of a test case.
class DemoDatabaseEdges : public ::testing::Test {
protected:
  void Build(const std::string& change) const {
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    BuildDemoDatabase(folder_ / "QOR.mdb", {{"change", change}});
  }
  void TearDown() override { fs::remove(folder_ / "QOR.mdb"); }

  Snapshot Take() const {
    return TakeSnapshot(folder_ / "QOR.mdb", {{"Transparent_system", "Transparent_system_id"},
                                              {"Window_system", "Window_system_id"},
                                              {"Layer", "Transparent_system_id || '/' || Layer_id"},
                                              {"Shading", "Shading_id"},
                                              {"Shading_integrated_data_temp", "Shading_id || '/' || ifnull(angle, 'NULL')"}});
  }
  double Value(const Snapshot& cells, const std::string& cell) const { return std::stod(cells.at(cell)); }

  // A case: its name, the change to the demo database, the export call, exactly the cells the call
  // changes (the others stay as stored), the boxes of the call, and an optional check of the cells.
  struct Case {
    const char* name;
    std::string change;
    std::function<void()> call;
    std::set<std::string> changed;
    std::vector<std::string> boxes;
    std::function<void(const Snapshot&)> check;
  };
  template <std::size_t N>
  void RunCases(const Case (&cases)[N]) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Build(c.change);
      const Snapshot before = Take();
      boxes_->Clear();
      c.call();
      EXPECT_EQ(Texts(boxes_->Boxes()), c.boxes);
      const Snapshot after = Take();
      EXPECT_EQ(Changed(before, after), c.changed);
      if (c.check) c.check(after);
    }
  }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
};

// The demo's float 4 mm alone, in an environment of its own (20/20 degrees or 24/24, convection 20
// and 3), with a U-value and f stored.
std::string FloatPaneIn(double temperature, double sun) {
  const std::string t = std::to_string(temperature);
  return "INSERT INTO Environment VALUES (4, 'Equal', " + t + ", " + t + ", " + t + ", " + t + ", " +
         std::to_string(sun) +
         ", 20, 3);\n"
         "INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle, Environment_id, "
         "Calculation_method, u_value, f_value) VALUES (9, 'Float 4 mm', 1.5, 1.2, 0, 4, 'ISO 15099', 7.5, 0.5);\n"
         "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, flipped) "
         "VALUES (9, 1, 'Pane', 1, 0, 0, 0);\n";
}

// The change of a layer of a system.
std::string LayerChange(int system, int position, const std::string& set) {
  return "UPDATE Layer SET " + set + " WHERE Transparent_system_id = " + std::to_string(system) +
         " AND Layer_id = " + std::to_string(position) + ";";
}

// The cells of a system's row that a calculation of it writes.
std::set<std::string> Cells(int id, const std::vector<const char*>& columns) {
  std::set<std::string> cells;
  for (const char* column : columns) cells.insert("Transparent_system/" + std::to_string(id) + "/" + column);
  return cells;
}

}  // namespace

// Edge states of the demo systems through the exports: each case a change to the demo database, the
// export, exactly the cells it changes (the others stay as stored) and the boxes of the call.
TEST_F(DemoDatabaseEdges, EdgeStatesAreComputedOrStoreNothing) {
  const std::vector<const char*> transmittances{"transmission_solar", "transmission_visual", "transmission_uv"};
  const auto with = [](std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string mirror =
      "UPDATE Pane_integrated_data SET reflection_solar_outdoor = 1, reflection_solar_indoor = 1, "
      "transmission_solar_outdoor = 0, transmission_solar_indoor = 0 WHERE PaneID = 1;";
  const std::string singular = "\nSingular matrix";
  const auto unsolvable = [](const std::string& system) {
    return "Transparent System " + system +
           ": the radiation between the layers is singular in the solar band, the system is not computed";
  };
  // The demo float pane at normal incidence: g from its node balances with the sun on it.
  const double tau = 0.8822, absorbed = 1 - 0.8822 - 0.0787;
  const auto floatPaneG = [&](double t) {
    return [=, this](const Snapshot& after) {
      SinglePane pane{t, t, 20, 3, 0.837, 0.837, 0.004, 0};
      const double dark = SolveSinglePane(pane).indoorFlow;
      pane.source = absorbed * 500;
      const double g = tau + (dark - SolveSinglePane(pane).indoorFlow) / 500;
      EXPECT_NEAR(Value(after, "Transparent_system/9/g_value"), g, 1e-4);
      if (t == 20) {
        EXPECT_NEAR(g, 0.891, 0.001);
      }
    };
  };
  const std::string equal =
      "Transparent System Float 4 mm: the indoor and outdoor temperatures are equal, the U-value is not computed";
  // The demo float pane made clear to long-wave radiation, under a sky of -80 degrees below outdoor air
  // of 30 and a room of 21: its f lies beyond 1, and the U-value and f keep their stored 7.5 and 0.5.
  const std::string skyAndClearPane =
      FloatPaneIn(21, 0) +
      "UPDATE Environment SET temperature_outdoor_air = 30, temperature_outdoor_radiant = -80 WHERE Environment_id = 4;"
      "UPDATE Pane SET emission_IR_outdoor = 0, emission_IR_indoor = 0, transmission_IR_outdoor = 1, "
      "transmission_IR_indoor = 1 WHERE PaneID = 1;";
  char fBeyondOne[64];
  std::snprintf(fBeyondOne, sizeof fBeyondOne, "f_value %.3g lies outside 0 to 1",
                SolveIrClearPane(30, -80, 21, 20, 3, 0.004).f);
  const Case cases[] = {
      // The double glazing's gap narrowed to 12 mm, where the air only conducts (Nu = 1 at 15 K).
      {"faces of emissivity 0 under the CEN conditions",
       "UPDATE Settings SET OnlyCen = -1; UPDATE Pane SET emission_IR_outdoor = 0, emission_IR_indoor = 0 "
       "WHERE PaneID = 1; UPDATE Layer SET gap_thickness = 12 WHERE Transparent_system_id = 1 AND Layer_id = 2;",
       [] { CalcAllTransp_sys(1, 0, 0, 0); },
       Cells(1, with({"u_value", "g_value", "g_value_conv", "f_value"}, transmittances)), {},
       [&](const Snapshot& after) {
         // No radiation across the gap nor indoors: 1/U = 1/23 + 2 d/lambda + s/lambda_air + 1/3.6, and
         // no IR part of g.
         const double u = 1 / (1 / 23.0 + 0.008 + 0.012 / En673At10("Air").lambda + 1 / 3.6);
         EXPECT_NEAR(Value(after, "Transparent_system/1/u_value"), u, 5e-5);
         EXPECT_EQ(Value(after, "Transparent_system/1/g_value_ir"), 0.0);
       }},
      {"equal temperatures of 20 degrees with the sun", FloatPaneIn(20, 500), [] { CalcAllTransp_sys(9, 0, 0, 0); },
       Cells(9, with({"g_value", "g_value_conv", "g_value_ir"}, transmittances)), {equal}, floatPaneG(20)},
      {"equal temperatures of 24 degrees with the sun", FloatPaneIn(24, 500), [] { CalcAllTransp_sys(9, 0, 0, 0); },
       Cells(9, with({"g_value", "g_value_conv", "g_value_ir"}, transmittances)), {equal}, floatPaneG(24)},
      {"equal temperatures without sun", FloatPaneIn(20, 0), [] { CalcAllTransp_sys(9, 0, 0, 0); },
       Cells(9, transmittances), {equal}, nullptr},
      {"a pane clear to long-wave radiation under a sky far colder than the air", skyAndClearPane,
       [] { CalcAllTransp_sys(9, 0, 0, 0); }, Cells(9, transmittances),
       {"Transparent System Float 4 mm: " + std::string(fBeyondOne) + ", the U-value is not computed"}, nullptr},
      {"a convection coefficient of 1e300 (32 and 24 degrees)",
       "UPDATE Environment SET convection_outdoor = 1e300 WHERE Environment_id = 3;",
       [] { CalcAllTransp_sys(7, 0, 0, 0); }, Cells(7, transmittances),
       {"Transparent System Low-e double glazing 5-16-5 argon, coating on face 3: convection_outdoor 1e+300 of "
        "environment 3 (ISO 15099 summer) is beyond the range of the calculation, the U-value and the g-value "
        "are not computed"},
       nullptr},
      {"a sun of 1e300", "UPDATE Environment SET radiation_solar_direct = 1e300 WHERE Environment_id = 3;",
       [] { CalcAllTransp_sys(7, 0, 0, 0); }, Cells(7, with({"u_value", "f_value"}, transmittances)),
       {"Transparent System Low-e double glazing 5-16-5 argon, coating on face 3: radiation_solar_direct 1e+300 "
        "of environment 3 (ISO 15099 summer) is beyond the range of the calculation, the g-value is not "
        "computed"},
       nullptr},
      // The ends of the range of temperatures are computed: the demo double glazing between -100 and 100
      // degrees, its U between the series of what conducts without radiation (the glass, the gap's air
      // at its best conductivity of the tables, Nu = 1; the convection coefficients) and the series of
      // the surface coefficients with black-body radiation at 100 degrees and no layer at all.
      {"the ends of the range of temperatures",
       "UPDATE Environment SET temperature_outdoor_air = -100, temperature_outdoor_radiant = -100, "
       "temperature_indoor_air = 100, temperature_indoor_radiant = 100 WHERE Environment_id = 2;",
       [] { CalcAllTransp_sys(1, 0, 0, 0); }, Cells(1, with({"u_value", "f_value"}, transmittances)),
       {"Transparent System Double glazing 4-16-4 air: the environment has no solar radiation, the g-value is not "
        "computed"},
       [&](const Snapshot& after) {
         const double hr = 4 * kStefanBoltzmannReference * std::pow(373.0, 3);
         const double conducting = 1 / (1 / 26.0 + 0.008 + 0.016 / 0.02576 + 1 / 3.6);
         const double surfaces = 1 / (1 / (26 + hr) + 1 / (3.6 + hr));
         const double u = Value(after, "Transparent_system/1/u_value"), f = Value(after, "Transparent_system/1/f_value");
         EXPECT_GT(u, conducting);
         EXPECT_LT(u, surfaces);
         EXPECT_GT(f, 0.0);
         EXPECT_LT(f, 1.0);
       }},
      {"ventilation from a gap that is not ventilated",
       "UPDATE Layer SET flux = 10, from_layer = 2 WHERE Transparent_system_id = 4 AND Layer_id = 4;",
       [] { CalcAllTransp_sys(4, 0, 0, 0); }, {},
       {"Layer 4 of Transparent System: the ventilation air must come from a ventilated gap, but from_layer 2 is "
        "not ventilated !"},
       nullptr},
      {"a free ventilated gap of width 0",
       "UPDATE Layer SET width_opening_bottom = 100, width_opening_top = 100, flux = 0, gap_thickness = 0 "
       "WHERE Transparent_system_id = 8 AND Layer_id = 2;",
       [] { CalcAllTransp_sys(8, 0, 0, 0); }, {}, {"Width Gap too small !"}, nullptr},
      // A sun that heats the stack beyond the temperatures the calculation holds valid gives no g: a
      // blind thousands of kilometres thick between the panes of the triple glazing (layer 3), whose
      // middle the summer sun would heat to millions of degrees, and a sun of 1e8 W/m2.
      {"a blind thousands of kilometres thick",
       "UPDATE Transparent_system SET Environment_id = 3 WHERE Transparent_system_id = 4;" +
           LayerChange(4, 3, "type = 'Shading', Shading_id = 1, Pane_id = 0") +
           "UPDATE Shading SET thickness = 1e10 WHERE Shading_id = 1;",
       [] { CalcAllTransp_sys(4, 0, 0, 0); }, Cells(4, with({"u_value", "f_value"}, transmittances)),
       {"Transparent System Triple glazing 4-12-4-12-4 air: a sun of 783 W/m2 heats the stack to 4.36e+06 degrees, "
        "beyond the range of the calculation (-100 to 100 degrees), the g-value is not computed"},
       nullptr},
      {"a sun of 1e8 W/m2", "UPDATE Environment SET radiation_solar_direct = 1e8 WHERE Environment_id = 3;",
       [] { CalcAllTransp_sys(7, 0, 0, 0); }, Cells(7, with({"u_value", "f_value"}, transmittances)),
       {"Transparent System Low-e double glazing 5-16-5 argon, coating on face 3: a sun of 1e+08 W/m2 heats the "
        "stack to 3.75e+04 degrees, beyond the range of the calculation (-100 to 100 degrees), the g-value is not "
        "computed"},
       nullptr},
      // Air drawn by the sun from outdoors through the gap into the room: in summer the faster flow brings
      // more of the warmer outdoor air, which the sun did not heat, so the ventilation part of g may lie
      // below 0 and is stored as computed.
      {"a freely ventilated gap",
       "UPDATE Transparent_system SET Environment_id = 3 WHERE Transparent_system_id = 8;" +
           LayerChange(8, 2, "width_opening_top = 100, width_opening_bottom = 100, flux = 0, from_outdoor = 1, "
                       "from_indoor = 0, to_indoor = 1"),
       [] { CalcAllTransp_sys(8, 0, 0, 0); },
       Cells(8, with({"u_value", "f_value", "g_value", "g_value_conv", "g_value_vent", "g_value_ir"}, transmittances)),
       {},
       [&](const Snapshot& after) { EXPECT_LT(Value(after, "Transparent_system/8/g_value_vent"), 0.0); }},
      {"two facing solar mirrors", mirror, [] { CalcAllTransp_sys(1, 1, 0, 0); }, {},
       {singular, unsolvable("Double glazing 4-16-4 air")}, nullptr},
      {"two facing solar mirrors in a window", mirror, [] { CalcAllWindow_system(1, 0, 0, 0); }, {},
       {singular, unsolvable("Double glazing 4-16-4 argon"), kDemoWindowsGlazingRefused}, nullptr},
  };
  RunCases(cases);
}

namespace {

// The demo's float pane, 30 mm of air and the demo venetian blind indoors, in the winter environment.
constexpr const char* kBlindBehindGlass =
    "INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle, Environment_id, "
    "Calculation_method) VALUES (10, 'Float 4 mm, venetian blind', 1.5, 1.2, 0, 2, 'ISO 15099');\n"
    "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, flipped, "
    "Shading_id) VALUES (10, 1, 'Pane', 1, 0, 0, 0, 0), (10, 2, 'Gap', 0, 1, 30, 0, 0), "
    "(10, 3, 'Shading', 0, 0, 0, 0, 1);\n";

}  // namespace

// Damaged records through the exports: each case a change to the demo database, the export, the cells
// it changes (none: nothing is stored from a damaged record) and its one box naming what is wrong (a
// window whose glazing is refused adds its own).
TEST_F(DemoDatabaseEdges, DamagedRecordsAreRefusedWithOneMessageAndStoreNothing) {
  const std::string window1 = "Window System 1 (Wood 68 window, double glazing 4-16-4 argon): ";
  const std::string notCalculated = "; the window system is not calculated";
  const std::string blind = "Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): ";
  const std::string notSaved = "; the shading is neither calculated nor saved";
  const std::string notWritten = "; the shading is not calculated and nothing is written back";
  const std::string rays = "UPDATE Settings SET CalculationMethod = 2, NumberOfRays = ";
  const auto settingsRefused = [](const std::string& failure) {
    return std::vector<std::string>{"Settings: " + failure +
                                    "; the settings read before stay in use, and no shading is calculated by the "
                                    "slat and pleat model"};
  };
  const auto window = [] { CalcAllWindow_system(1, 0, 0, 0); };
  // The window in the summer environment, which has sun: its g-value is computed without a note.
  const std::string summer = "UPDATE Window_system SET Environment_id = 3 WHERE Window_system_id = 1;";
  const auto shading = [] { EXPECT_EQ(CalcRCShading(1), 1.0); };
  const auto refused = [](const std::string& system, const std::string& what) {
    return "Transparent System " + system + ": " + what + ", the system is not computed";
  };
  const std::string triple = "Triple glazing 4-12-4-12-4 air", exhaust = "Double glazing 4-30-4, exhaust air through the gap",
                    air = "Double glazing 4-16-4 air";
  const std::string outsideRange = " is outside the range of the calculation (-100 to 100 degrees)";
  const std::string outsideTilts = " is outside the range of the calculation (-180 to 180 degrees)";
  const std::string notUsed = "; the record is not used";
  const auto triple4 = [] { CalcAllTransp_sys(4, 0, 0, 0); };
  const auto exhaust8 = [] { CalcAllTransp_sys(8, 0, 0, 0); };
  const auto air1 = [] { CalcAllTransp_sys(1, 0, 0, 0); };
  const auto lowE7 = [] { CalcAllTransp_sys(7, 0, 0, 0); };
  const std::string lowE = "Low-e double glazing 5-16-5 argon, coating on face 3";
  // The triple glazing in the summer environment, which has sun.
  const std::string triple3 = "UPDATE Transparent_system SET Environment_id = 3 WHERE Transparent_system_id = 4;";
  const Case cases[] = {
      // Rows that cannot be read whole: without the check the stack of the layers before stores its U.
      {"a text in the flux of the last gap", LayerChange(4, 4, "flux = 'x'"), triple4, {},
       {refused(triple, "flux 'x' of layer 4 is not a number")}, nullptr},
      {"a text in the width of the first gap", LayerChange(4, 2, "gap_thickness = 'wide'"), triple4, {},
       {refused(triple, "gap_thickness 'wide' of layer 2 is not a number")}, nullptr},
      {"a text as the pane of the middle layer", LayerChange(4, 3, "Pane_id = 'one'"), triple4, {},
       {refused(triple, "Pane_id 'one' of layer 3 is not a whole number")}, nullptr},
      {"a text as the source of the air", LayerChange(8, 2, "from_indoor = 'yes'"), exhaust8, {},
       {refused(exhaust, "from_indoor 'yes' of layer 2 is not a whole number")}, nullptr},
      // Numbers the calculation cannot use.
      {"a gap width of infinity", LayerChange(4, 2, "gap_thickness = 1e999"), triple4, {},
       {refused(triple, "gap_thickness inf of layer 2 is not a finite number")}, nullptr},
      {"a gap width of nan", LayerChange(4, 2, "gap_thickness = 'nan'"), triple4, {},
       {refused(triple, "gap_thickness 'nan' of layer 2 is not a finite number")}, nullptr},
      {"a gap of 1e300 mm", LayerChange(4, 2, "gap_thickness = 1e300"), triple4, {},
       {refused(triple, "gap_thickness 1e+300 of layer 2 is beyond the range of the calculation")}, nullptr},
      {"a ventilation flux of 1e999", LayerChange(8, 2, "flux = 1e999"), exhaust8, {},
       {refused(exhaust, "flux inf of layer 2 is not a finite number")}, nullptr},
      {"a ventilation flux of -10", LayerChange(8, 2, "flux = -10"), exhaust8, {},
       {refused(exhaust, "flux -10 of layer 2 is negative")}, nullptr},
      {"a ventilation flux of nan", LayerChange(8, 2, "flux = 'nan'"), exhaust8, {},
       {refused(exhaust, "flux 'nan' of layer 2 is not a finite number")}, nullptr},
      {"an opening width of nan",
       LayerChange(8, 2, "width_opening_bottom = 'nan', width_opening_top = 100, flux = 0"), exhaust8, {},
       {refused(exhaust, "width_opening_bottom 'nan' of layer 2 is not a finite number")}, nullptr},
      {"a layer temperature below absolute zero", LayerChange(4, 3, "temperature = -500"), triple4, {},
       {refused(triple, "temperature -500 of layer 3 is not above absolute zero (-273.15 degrees)")}, nullptr},
      {"a gap temperature of 1000 degrees", LayerChange(4, 2, "temperature = 1000"), triple4, {},
       {refused(triple, "temperature 1000 of layer 2" + outsideRange)}, nullptr},
      // A pane as the stack uses it.
      {"a pane thickness of infinity", "UPDATE Pane SET thickness = 1e999 WHERE PaneID = 1;", air1, {},
       {refused(air, "thickness inf of pane 1 (Float 4 mm) in layer 1 is not a finite number")}, nullptr},
      {"a pane emissivity of 2", "UPDATE Pane SET emission_IR_outdoor = 2 WHERE PaneID = 1;", air1, {},
       {refused(air, "emission_IR_outdoor 2 of pane 1 (Float 4 mm) in layer 1 is not within 0 to 1")}, nullptr},
      {"a pane emitting and transmitting more than it receives",
       "UPDATE Pane SET transmission_IR_indoor = 0.5 WHERE PaneID = 1;", air1, {},
       {refused(air, "emission_IR_indoor 0.837 and transmission_IR_indoor 0.5 of pane 1 (Float 4 mm) in layer 1 add "
                     "up to more than 1")},
       nullptr},
      {"a pane whose IR values, stored as singles, add up to more than 1",
       "UPDATE Pane SET emission_IR_outdoor = 0.9, transmission_IR_outdoor = 0.2 WHERE PaneID = 1;", air1, {},
       {refused(air, "emission_IR_outdoor 0.9 and transmission_IR_outdoor 0.2 of pane 1 (Float 4 mm) in layer 1 add "
                     "up to more than 1")},
       nullptr},
      // Environments and gas mixes are refused as they are read, once for every system that uses them.
      {"an outdoor convection of -26", "UPDATE Environment SET convection_outdoor = -26 WHERE Environment_id = 2;",
       air1, {}, {"Environment 2: convection_outdoor -26 is negative; the record is not used"}, nullptr},
      {"a solar radiation of -783", "UPDATE Environment SET radiation_solar_direct = -783 WHERE Environment_id = 3;",
       lowE7, {}, {"Environment 3: radiation_solar_direct -783 is negative; the record is not used"}, nullptr},
      {"an outdoor temperature of -500 degrees",
       "UPDATE Environment SET temperature_outdoor_air = -500 WHERE Environment_id = 2;", air1, {},
       {"Environment 2: temperature_outdoor_air -500 is not above absolute zero (-273.15 degrees); the record is not "
        "used"},
       nullptr},
      {"an outdoor temperature of 1e7 degrees",
       "UPDATE Environment SET temperature_outdoor_air = 1e7 WHERE Environment_id = 2;", air1, {},
       {"Environment 2: temperature_outdoor_air 10000000" + outsideRange + notUsed}, nullptr},
      {"a sky just below the range", "UPDATE Environment SET temperature_outdoor_radiant = -100.5 WHERE Environment_id = 2;",
       air1, {}, {"Environment 2: temperature_outdoor_radiant -100.5" + outsideRange + notUsed}, nullptr},
      {"a room just above the range", "UPDATE Environment SET temperature_indoor_air = 100.5 WHERE Environment_id = 3;",
       lowE7, {}, {"Environment 3: temperature_indoor_air 100.5" + outsideRange + notUsed}, nullptr},
      {"an indoor radiant temperature of 1e6 degrees",
       "UPDATE Environment SET temperature_indoor_radiant = 1e6 WHERE Environment_id = 2;", window, {},
       {"Environment 2: temperature_indoor_radiant 1000000" + outsideRange + notUsed}, nullptr},
      {"an environment column NULL", "UPDATE Environment SET temperature_indoor_radiant = NULL WHERE Environment_id = 2;",
       air1, {}, {"Environment 2: temperature_indoor_radiant NULL is not a number; the record is not used"}, nullptr},
      {"an environment refused through a window",
       "UPDATE Environment SET convection_indoor = -3 WHERE Environment_id = 2;", window, {},
       {"Environment 2: convection_indoor -3 is negative; the record is not used"}, nullptr},
      {"a negative gas density", "UPDATE Gas_mix SET density2 = -1 WHERE Gas_mix_id = 1;", air1, {},
       {"Layer 2 of Transparent System: gas mix 'Air': density of gas is too small (density2 -1)"}, nullptr},
      {"a gas Cp4 NULL in both gaps", "UPDATE Gas_mix SET Cp4 = NULL WHERE Gas_mix_id = 1;", triple4, {},
       {"Gas 1: Cp4 NULL is not a number; the record is not used"}, nullptr},
      {"a shading layer whose shading cannot be computed",
       std::string(kBlindBehindGlass) + "UPDATE Shading SET slat_distance = 0 WHERE Shading_id = 1;",
       [] { CalcAllTransp_sys(10, 0, 0, 0); }, {},
       {blind + "slat_distance must be greater than 0 [mm]" + notWritten}, nullptr},
      {"a shading layer whose row cannot be used",
       std::string(kBlindBehindGlass) + "UPDATE Shading SET emissivity_slat_surf_ind = -1 WHERE Shading_id = 1;",
       [] { CalcAllTransp_sys(10, 0, 0, 0); }, {},
       {blind + "emissivity_slat_surf_ind = -1 lies outside 0 to 1" + notSaved}, nullptr},
      {"a frame U-value below 0", "UPDATE Frame SET u_value = -1.6 WHERE FrameID = 1;", window, {},
       {"Frame 1: u_value -1.6 is negative; the record is not used"}, nullptr},
      {"a frame U-value beyond any frame", "UPDATE Frame SET u_value = 1e300 WHERE FrameID = 1;", window, {},
       {"Frame 1: u_value 1e+300 is above 20 W/(m2 K), beyond any frame; the record is not used"}, nullptr},
      {"a frame width NULL", "UPDATE Frame SET width = NULL WHERE FrameID = 1;", window, {},
       {"Frame 1: width NULL is not a number; the record is not used"}, nullptr},
      {"a psi value that makes the window's U-value negative",
       summer + "UPDATE Window_system SET psi_value = -1 WHERE Window_system_id = 1;", window, {},
       {window1 + "the U-value is below 0 with psi_value -1" + notCalculated}, nullptr},
      {"a psi value beyond any glazing edge", "UPDATE Window_system SET psi_value = 1e300 WHERE Window_system_id = 1;",
       window, {}, {window1 + "psi_value = 1e+300 lies outside -1 to 1 W/(m K), beyond any glazing edge" + notCalculated},
       nullptr},
      {"a large negative psi value", "UPDATE Window_system SET psi_value = -5 WHERE Window_system_id = 1;", window, {},
       {window1 + "psi_value = -5 lies outside -1 to 1 W/(m K), beyond any glazing edge" + notCalculated}, nullptr},
      {"a psi value NULL", "UPDATE Window_system SET psi_value = NULL WHERE Window_system_id = 1;", window, {},
       {window1 + "psi_value = NULL (Invalid use of Null)" + notCalculated}, nullptr},
      {"a text in psi_value", "UPDATE Window_system SET psi_value = 'abc' WHERE Window_system_id = 1;", window, {},
       {window1 + "psi_value = 'abc' (Type mismatch)" + notCalculated}, nullptr},
      {"a text in Frame_id", "UPDATE Window_system SET Frame_id = 'abc' WHERE Window_system_id = 1;", window, {},
       {window1 + "Frame_id = 'abc' (Type mismatch)" + notCalculated}, nullptr},
      {"a window too large for finite areas",
       summer + "UPDATE Window_system SET height = 1e300, width = 1e300 WHERE Window_system_id = 1;", window, {},
       {window1 + "the results u_value, g_value, transmission_solar, transmission_visual, transmission_uv, "
                  "area_frame, area_transparent_system are not finite numbers" + notCalculated},
       nullptr},
      {"NumberOfRays NULL", rays + "NULL;", shading, {}, settingsRefused("NumberOfRays NULL is not a number"), nullptr},
      {"a text in NumberOfRays", rays + "'abc';", shading, {}, settingsRefused("NumberOfRays 'abc' is not a whole number"),
       nullptr},
      {"NumberOfRays 1e12", rays + "1e12;", shading, {},
       settingsRefused("NumberOfRays 1000000000000 is beyond the range of a whole number"), nullptr},
      {"CalculationMethod 'nan'", "UPDATE Settings SET CalculationMethod = 'nan';", shading, {},
       settingsRefused("CalculationMethod 'nan' is not a finite number"), nullptr},
      {"a text in Shading.measured", "UPDATE Shading SET measured = 'abc' WHERE Shading_id = 1;", shading, {},
       {blind + "measured = 'abc' (Type mismatch)" + notSaved}, nullptr},
      {"a text in Shading.spectral", "UPDATE Shading SET spectral = 'abc' WHERE Shading_id = 1;", shading, {},
       {blind + "spectral = 'abc' (Type mismatch)" + notSaved}, nullptr},
      {"a slat reflectance of 1e999", "UPDATE Shading SET Sol_refl_slat_surf_outd = 1e999 WHERE Shading_id = 1;",
       shading, {}, {blind + "Sol_refl_slat_surf_outd = inf (not a finite number)" + notSaved}, nullptr},
      {"a slat emissivity that is not a number", "UPDATE Shading SET emissivity_slat_surf_ind = 'nan' WHERE Shading_id = 1;",
       shading, {}, {blind + "emissivity_slat_surf_ind = 'nan' (not a finite number)" + notSaved}, nullptr},
      {"a slat transmittance above 1", "UPDATE Shading SET Vis_transm_slat_surf_BB = 1.5 WHERE Shading_id = 1;",
       shading, {}, {blind + "Vis_transm_slat_surf_BB = 1.5 lies outside 0 to 1" + notSaved}, nullptr},
      {"a slat emissivity of 2", "UPDATE Shading SET emissivity_slat_surf_outd = 2 WHERE Shading_id = 1;", shading,
       {}, {blind + "emissivity_slat_surf_outd = 2 lies outside 0 to 1" + notSaved}, nullptr},
      {"a slat transmissivity of 5", "UPDATE Shading SET transmissivity_slat_surf = 5 WHERE Shading_id = 1;",
       shading, {}, {blind + "transmissivity_slat_surf = 5 lies outside 0 to 1" + notSaved}, nullptr},
      {"slat emissivity and transmissivity adding up to more than 1",
       "UPDATE Shading SET transmissivity_slat_surf = 0.2 WHERE Shading_id = 1;", shading, {},
       {blind + "emissivity_slat_surf_outd + transmissivity_slat_surf = 1.1 is more than 1" + notSaved}, nullptr},
      {"a slat emissivity and a sum just above 1, named with all their digits",
       "UPDATE Shading SET emissivity_slat_surf_outd = 1.0000005 WHERE Shading_id = 1;", shading, {},
       {blind + "emissivity_slat_surf_outd = 1.0000005 lies outside 0 to 1" + notSaved}, nullptr},
      {"slat emissivity and transmissivity adding up to just more than 1",
       "UPDATE Shading SET transmissivity_slat_surf = 0.1000015 WHERE Shading_id = 1;", shading, {},
       {blind + "emissivity_slat_surf_outd + transmissivity_slat_surf = 1.0000015 is more than 1" + notSaved}, nullptr},
      {"a measured screen's IR transmission above 1",
       "UPDATE Shading SET transmission_IR_indoor = 1.5 WHERE Shading_id = 4;",
       [] { EXPECT_EQ(CalcRCShading(4), 1.0); }, {},
       {"Shading 4 (Measured screen): transmission_IR_indoor = 1.5 lies outside 0 to 1" + notSaved}, nullptr},
      {"a negative thickness", "UPDATE Shading SET thickness = -0.2 WHERE Shading_id = 1;", shading, {},
       {blind + "thickness = -0.2 is below 0" + notSaved}, nullptr},
      {"a slat length beyond single precision", "UPDATE Shading SET slat_length = 1e300 WHERE Shading_id = 1;",
       shading, {},
       {blind + "slat_length = 1e+300 [mm] is beyond the range of the calculation (single precision)" + notWritten},
       nullptr},
      // A NULL where the shading's kind and model compute with the column; the screen measured at its
      // angles does not use the slat columns.
      {"a slat angle NULL", "UPDATE Shading SET angle = NULL WHERE Shading_id = 1;", shading, {},
       {blind + "angle = NULL (not a number)" + notSaved}, nullptr},
      {"a slat reflectance NULL", "UPDATE Shading SET Sol_refl_slat_surf_outd = NULL WHERE Shading_id = 1;", shading,
       {}, {blind + "Sol_refl_slat_surf_outd = NULL (not a number)" + notSaved}, nullptr},
      {"a slat emissivity NULL", "UPDATE Shading SET emissivity_slat_surf_ind = NULL WHERE Shading_id = 1;", shading,
       {}, {blind + "emissivity_slat_surf_ind = NULL (not a number)" + notSaved}, nullptr},
      {"a product type NULL", "UPDATE Shading SET typeID = NULL WHERE Shading_id = 1;", shading, {},
       {blind + "typeID = NULL (not a number)" + notSaved}, nullptr},
      {"a measured screen's IR emission NULL", "UPDATE Shading SET emission_IR_outdoor = NULL WHERE Shading_id = 4;",
       [] { EXPECT_EQ(CalcRCShading(4), 1.0); }, {},
       {"Shading 4 (Measured screen): emission_IR_outdoor = NULL (not a number)" + notSaved}, nullptr},
      // The stored query may name a column in another letter case, as the database matches names.
      {"a measured screen's IR emission NULL under a name in capitals",
       "ALTER TABLE Shading RENAME COLUMN emission_IR_outdoor TO EMISSION_IR_OUTDOOR;"
       "UPDATE Shading SET EMISSION_IR_OUTDOOR = NULL WHERE Shading_id = 4;",
       [] { EXPECT_EQ(CalcRCShading(4), 1.0); }, {},
       {"Shading 4 (Measured screen): emission_IR_outdoor = NULL (not a number)" + notSaved}, nullptr},
      {"an angle row without angle", "UPDATE Shading_integrated_data_temp SET angle = NULL WHERE Shading_id = 4 AND angle = 30;",
       [] { EXPECT_EQ(CalcRCShading(4), 1.0); }, {},
       {"Shading 4 (Measured screen): angle = NULL (not a number) in an angle row" + notSaved}, nullptr},
      // Panes as the systems use them.
      {"a pane emissivity NULL", "UPDATE Pane SET emission_IR_indoor = NULL WHERE PaneID = 1;", air1, {},
       {refused(air, "emission_IR_indoor NULL of pane 1 (Float 4 mm) in layer 1 is not a number")}, nullptr},
      {"a text as a spectral pane's emissivity", "UPDATE Pane SET emission_IR_outdoor = 'low' WHERE PaneID = 4;", lowE7,
       {}, {refused(lowE, "emission_IR_outdoor 'low' of pane 4 (Energy Advantage Low-E) in layer 3 is not a number")},
       nullptr},
      {"a solar transmittance of 1.5", triple3 + "UPDATE Pane_integrated_data SET transmission_solar_outdoor = 1.5 WHERE PaneID = 1;",
       triple4, {}, {refused(triple, "transmission_solar_outdoor 1.5 at 0 degrees of pane 1 (Float 4 mm) in layer 1 is not within 0 to 1")},
       nullptr},
      {"a solar transmittance of -7", triple3 + "UPDATE Pane_integrated_data SET transmission_solar_outdoor = -7 WHERE PaneID = 1;",
       triple4, {}, {refused(triple, "transmission_solar_outdoor -7 at 0 degrees of pane 1 (Float 4 mm) in layer 1 is not within 0 to 1")},
       nullptr},
      {"a reflectance and transmittance of 0.9",
       triple3 + "UPDATE Pane_integrated_data SET reflection_solar_outdoor = 0.9, transmission_solar_outdoor = 0.9 WHERE PaneID = 1;",
       triple4, {},
       {refused(triple, "reflection_solar_outdoor + transmission_solar_outdoor 1.8 at 0 degrees of pane 1 (Float 4 mm) in "
                        "layer 1 is more than 1")},
       nullptr},
      {"a band value NULL", "UPDATE Pane_integrated_data SET transmission_solar_outdoor = NULL WHERE PaneID = 1;",
       air1, {}, {refused(air, "transmission_solar_outdoor NULL at 0 degrees of pane 1 (Float 4 mm) in layer 1 is not a number")},
       nullptr},
      {"a spectral value 'nan'",
       "UPDATE Pane_spectral_data SET transmission_outdoor = 'nan' WHERE PaneID = 8 AND angle = 0 AND wavelength = 500;",
       lowE7, {},
       {refused(lowE, "transmission_outdoor 'nan' at 0 degrees and 500 nm of pane 8 (Optifloat Clear 5 mm) in layer 1 "
                      "is not a finite number")},
       nullptr},
      {"spectral values adding up to 1.8",
       "UPDATE Pane_spectral_data SET reflection_outdoor = 0.9, transmission_outdoor = 0.9 WHERE PaneID = 8;", lowE7, {},
       {refused(lowE, "reflection_outdoor + transmission_outdoor 1.8 at 0 degrees and 300 nm of pane 8 (Optifloat Clear 5 mm) "
                      "in layer 1 is more than 1")},
       nullptr},
      // Layers and systems.
      {"a ventilation flux NULL", LayerChange(8, 2, "flux = NULL"), exhaust8, {},
       {refused(exhaust, "flux NULL of layer 2 is not a number")}, nullptr},
      {"a tilt of nan", "UPDATE Transparent_system SET tilt_angle = 'nan' WHERE Transparent_system_id = 1;", air1, {},
       {refused(air, "tilt_angle 'nan' is not a finite number")}, nullptr},
      {"a tilt of infinity", "UPDATE Transparent_system SET tilt_angle = 1e999 WHERE Transparent_system_id = 1;", air1,
       {}, {refused(air, "tilt_angle inf is not a finite number")}, nullptr},
      // A tilt beyond -180 to 180 degrees describes no glazing, in each branch of the calculation.
      {"a tilt of 360 degrees", "UPDATE Transparent_system SET tilt_angle = 360 WHERE Transparent_system_id = 1;", air1,
       {}, {refused(air, "tilt_angle 360" + outsideTilts)}, nullptr},
      {"a tilt just below -180 degrees",
       "UPDATE Transparent_system SET tilt_angle = -180.5 WHERE Transparent_system_id = 1;", air1, {},
       {refused(air, "tilt_angle -180.5" + outsideTilts)}, nullptr},
      {"a tilt of 1e6 degrees under the CEN conditions",
       "UPDATE Settings SET OnlyCen = -1; UPDATE Transparent_system SET tilt_angle = 1e6 WHERE Transparent_system_id = 1;",
       air1, {}, {refused(air, "tilt_angle 1000000" + outsideTilts)}, nullptr},
      {"a tilt just above 180 degrees with air drawn through the gap",
       "UPDATE Transparent_system SET tilt_angle = 180.01 WHERE Transparent_system_id = 8;", exhaust8, {},
       {refused(exhaust, "tilt_angle 180.01" + outsideTilts)}, nullptr},
      {"a tilt of 200 degrees through a window",
       "UPDATE Transparent_system SET tilt_angle = 200 WHERE Transparent_system_id = 2;" + summer, window, {},
       {refused("Double glazing 4-16-4 argon", "tilt_angle 200" + outsideTilts), kDemoWindowsGlazingRefused},
       nullptr},
      {"a text as the height", "UPDATE Transparent_system SET height = 'tall' WHERE Transparent_system_id = 1;", air1,
       {}, {refused(air, "height 'tall' is not a number")}, nullptr},
      {"a text as the environment", "UPDATE Transparent_system SET Environment_id = 'two' WHERE Transparent_system_id = 1;",
       air1, {}, {refused(air, "Environment_id 'two' is not a whole number")}, nullptr},
  };
  RunCases(cases);
}

// A glazing turned over is the same glazing: at 180 - x, and at -180 - x below 0, each branch stores
// the results of x, from the ends of the range to the glazing lying flat; leaning a hundredth of a
// degree past vertical changes its U-value no more than the gap's convection changes over that
// hundredth. The branches: the low-e glazing in the summer sun (U and g), the double glazing under the
// CEN conditions, air drawn through a gap, and a window.
TEST_F(DemoDatabaseEdges, AGlazingTurnedOverIsComputedAsItselfInEveryBranch) {
  struct Branch {
    const char* name;
    const char* change;
    std::function<void()> call;
    int system;
    std::vector<std::string> cells;
  };
  const Branch branches[] = {
      {"the heat balance with sun", "", [] { CalcAllTransp_sys(7, 0, 0, 0); }, 7,
       {"Transparent_system/7/u_value", "Transparent_system/7/g_value"}},
      {"the CEN conditions", "UPDATE Settings SET OnlyCen = -1;", [] { CalcAllTransp_sys(1, 0, 0, 0); }, 1,
       {"Transparent_system/1/u_value", "Transparent_system/1/g_value"}},
      {"a ventilated gap", "", [] { CalcAllTransp_sys(8, 0, 0, 0); }, 8, {"Transparent_system/8/u_value"}},
      {"a window", "UPDATE Window_system SET Environment_id = 3 WHERE Window_system_id = 1;",
       [] { CalcAllWindow_system(1, 0, 0, 0); }, 2, {"Window_system/1/u_value", "Window_system/1/g_value"}},
  };
  for (const Branch& b : branches) {
    SCOPED_TRACE(b.name);
    Build(b.change);
    const auto results = [&](double tilt) {
      ExecuteSql(folder_ / "QOR.mdb", "UPDATE Transparent_system SET tilt_angle = " + qor::fmt::Format("%.17g", tilt) +
                                          " WHERE Transparent_system_id = " + std::to_string(b.system));
      boxes_->Clear();
      b.call();
      for (const std::string& text : Texts(boxes_->Boxes()))
        EXPECT_TRUE(text.ends_with("the environment has no solar radiation, the g-value is not computed")) << text;
      const Snapshot after = Take();
      std::vector<double> values;
      for (const std::string& cell : b.cells) values.push_back(Value(after, cell));
      return values;
    };
    // Each call starts from the layer temperatures the one before stored: the same glazing converges
    // to the same results within the tolerance of the heat balance.
    const auto expectSame = [](const std::vector<double>& turned, const std::vector<double>& own) {
      ASSERT_EQ(turned.size(), own.size());
      for (std::size_t i = 0; i < own.size(); ++i) EXPECT_NEAR(turned[i], own[i], 1e-5 * own[i]) << i;
    };
    for (const double x : {0.0, 45.0, -45.0}) {
      SCOPED_TRACE(x);
      expectSame(results(x >= 0 ? 180 - x : -180 - x), results(x));
    }
    expectSame(results(-180), results(0));
    const double u = results(0)[0];
    EXPECT_NEAR(results(-0.01)[0], u, 1e-4 * u);
    // In the summer's small difference across the gap the vertical gap only conducts, and so does
    // one leaning the other way.
    EXPECT_LE(results(-45)[0], u);
    EXPECT_GT(results(45)[0], u);
  }
}

// A stored result that holds no number (a NULL, a text, a NaN or an infinity) is no input: the call
// stores what it computes over it, leaves a result it does not compute as it is stored, and says
// nothing of it. The double glazing and the window in the winter environment, where g is not computed.
TEST_F(DemoDatabaseEdges, ADamagedStoredResultNeverStopsTheResultsACallComputes) {
  const std::set<std::string> computed =
      Cells(1, {"u_value", "f_value", "transmission_solar", "transmission_visual", "transmission_uv"});
  const std::set<std::string> windowComputed{"Window_system/1/u_value",
                                             "Window_system/1/transmission_solar",
                                             "Window_system/1/transmission_visual",
                                             "Window_system/1/transmission_uv",
                                             "Window_system/1/area_frame",
                                             "Window_system/1/area_transparent_system",
                                             "Window_system/1/perimeter"};
  const auto system = [](const std::string& set) {
    return "UPDATE Transparent_system SET " + set + " WHERE Transparent_system_id = 1;";
  };
  const auto window = [](const std::string& set) {
    return "UPDATE Window_system SET " + set + " WHERE Window_system_id = 1;";
  };
  const auto noSun = [](const std::string& name) {
    return std::vector<std::string>{"Transparent System " + name +
                                    ": the environment has no solar radiation, the g-value is not computed"};
  };
  const auto air1 = [] { CalcAllTransp_sys(1, 0, 0, 0); };
  const auto window1 = [] { CalcAllWindow_system(1, 0, 0, 0); };
  const std::string air = "Double glazing 4-16-4 air", argon = "Double glazing 4-16-4 argon";
  const Case cases[] = {
      {"Ra 'nan'", system("Ra = 'nan'"), air1, computed, noSun(air), nullptr},
      {"a text in g_value_vent", system("g_value_vent = 'abc'"), air1, computed, noSun(air), nullptr},
      {"g_value infinite", system("g_value = 1e999"), air1, computed, noSun(air), nullptr},
      {"a NULL as g", system("g_value = NULL"), air1, computed, noSun(air), nullptr},
      {"a text as the U-value", system("u_value = 'abc'"), air1, computed, noSun(air), nullptr},
      {"f and a transmittance NULL", system("f_value = NULL, transmission_uv = 'nan'"), air1, computed, noSun(air),
       nullptr},
      // Not a result but an input at its limit: 0.85 and 0.15 stored as singles add up to a little above 1.
      {"a pane emitting and transmitting all it receives",
       "UPDATE Pane SET emission_IR_outdoor = 0.85, transmission_IR_outdoor = 0.15 WHERE PaneID = 1;", air1, computed,
       noSun(air), nullptr},
      {"a window's g 'nan'", window("g_value = 'nan'"), window1, windowComputed, noSun(argon), nullptr},
      {"a text as a window's U-value", window("u_value = 'abc'"), window1, windowComputed, noSun(argon), nullptr},
      {"a window's frame area and perimeter", window("area_frame = 'abc', perimeter = 1e999"), window1,
       windowComputed, noSun(argon), nullptr},
  };
  RunCases(cases);
}

// A pane without band values leaves the optical results of the systems and windows it is in as they
// are stored, while what can be computed is: the row never holds transmittances of no data beside a
// g-value of the data it had.
TEST_F(DemoDatabaseEdges, WithoutBandDataTheOpticalResultsStayAsStored) {
  const std::string noBandData =
      "DELETE FROM Pane_integrated_data WHERE PaneID = 1;"
      "UPDATE Transparent_system SET transmission_solar = 0.5, transmission_visual = 0.5, transmission_uv = 0.5;"
      "UPDATE Window_system SET g_value = 0.5, transmission_solar = 0.5, transmission_visual = 0.5, "
      "transmission_uv = 0.5;";
  const std::string lacking = "pane 1 (Float 4 mm) in layer 1 lacks solar, visual and UV data and pane 1 (Float 4 mm) "
                              "in layer 3 lacks solar, visual and UV data, transmission_solar, transmission_visual and "
                              "transmission_uv are not computed";
  const auto noSun = [](const std::string& system) {
    return "Transparent System " + system + ": the environment has no solar radiation, the g-value is not computed";
  };
  const Case cases[] = {
      {"a double glazing", noBandData, [] { CalcAllTransp_sys(1, 0, 0, 0); }, Cells(1, {"u_value", "f_value"}),
       {noSun("Double glazing 4-16-4 air"), "Transparent System Double glazing 4-16-4 air: " + lacking}, nullptr},
      {"a double glazing in the sun", noBandData + "UPDATE Transparent_system SET Environment_id = 3;",
       [] { CalcAllTransp_sys(1, 0, 0, 0); }, Cells(1, {"u_value", "f_value"}),
       {"Transparent System Double glazing 4-16-4 air: no solar data at normal incidence, the g-value is not computed",
        "Transparent System Double glazing 4-16-4 air: " + lacking},
       nullptr},
      {"a window", noBandData, [] { CalcAllWindow_system(1, 0, 0, 0); },
       {"Window_system/1/u_value", "Window_system/1/area_frame", "Window_system/1/area_transparent_system",
        "Window_system/1/perimeter"},
       {noSun("Double glazing 4-16-4 argon"), "Transparent System Double glazing 4-16-4 argon: " + lacking}, nullptr},
  };
  RunCases(cases);
}

// A psi below 0 is a finite edge effect and stays allowed while the window's U-value stays positive:
// the window is computed (in the summer environment, which has sun), with the areas and perimeter of a
// 1.23 m x 1.48 m window in a 0.1 m frame.
TEST_F(DemoDatabaseEdges, AFinitePsiBelowZeroIsAllowed) {
  Build("UPDATE Window_system SET psi_value = -0.01, Environment_id = 3 WHERE Window_system_id = 1;");
  const Snapshot before = Take();
  boxes_->Clear();
  CalcAllWindow_system(1, 0, 0, 0);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  const Snapshot after = Take();
  EXPECT_EQ(Changed(before, after).count("Window_system/1/u_value"), 1u);
  EXPECT_NEAR(Value(after, "Window_system/1/area_transparent_system"), 1.03 * 1.28, 1e-9);
  EXPECT_NEAR(Value(after, "Window_system/1/area_frame"), 1.23 * 1.48 - 1.03 * 1.28, 1e-9);
  EXPECT_NEAR(Value(after, "Window_system/1/perimeter"), 4.62, 1e-9);
  EXPECT_GT(Value(after, "Window_system/1/u_value"), 0.0);
  EXPECT_EQ(after.at("Window_system/1/psi_value"), before.at("Window_system/1/psi_value"));
}

}  // namespace qor::calc
