// Calls made one after another by one program on the demo database, as a batch script or the test
// driver's window makes them: each call's outputs have the angle grid that it asks for whatever came
// before, the measured screen counts in a system, every number of a report or table stands apart,
// no stack value shows as -0.000, a refused output leaves the file before it, and a report names the
// method of its values. The demo's shading systems and the issue's glazings are added to the demo
// database for them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/testing/database_snapshot.h"
#include "data/testing/spectra_folder.h"
#include "entry/qordll.h"
#include "entry/testing/demo_database.h"
#include "process/launcher.h"
#include "system/testing/report_lines.h"
#include "process/process_environment.h"
#include "test_scratch_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

// 21: double glazing 4-16-4 air with the measured screen behind 20 mm of air, in the summer; 22 the
// same with the roller blind. 40: pane 7, 8 mm argon, pane 8, 6 mm krypton, pane 6, 6 mm krypton,
// pane 6, tilted 30 degrees. 41: pane 1, 9.7 mm argon, pane 3, 12.2 mm argon, pane 6, under an outdoor
// sky 11.5 K below the room (environment 12).
constexpr const char* kSystems = R"sql(
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor,
    convection_indoor) VALUES (12, 'mild night', 15.33, 13.85, 25.94, 25.94, 0, 27.7, 7.85);
INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle, Environment_id,
    Calculation_method) VALUES
  (21, 'Double glazing with the measured screen', 1.5, 1.2, 0, 3, 'ISO 15099'),
  (22, 'Double glazing with the roller blind', 1.5, 1.2, 0, 3, 'ISO 15099'),
  (40, 'Quadruple glazing', 1.5, 1.2, 30, 2, 'EN 673'),
  (41, 'Triple glazing under a mild night', 1.5, 1.2, 0, 12, 'ISO 15099');
INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, Shading_id,
    flipped) VALUES
  (21, 1, 'Pane', 1, 0, 0, 0, 0), (21, 2, 'Gap', 0, 1, 16, 0, 0), (21, 3, 'Pane', 1, 0, 0, 0, 0),
  (21, 4, 'Gap', 0, 1, 20, 0, 0), (21, 5, 'Shading', 0, 0, 0, 4, 0),
  (22, 1, 'Pane', 1, 0, 0, 0, 0), (22, 2, 'Gap', 0, 1, 16, 0, 0), (22, 3, 'Pane', 1, 0, 0, 0, 0),
  (22, 4, 'Gap', 0, 1, 20, 0, 0), (22, 5, 'Shading', 0, 0, 0, 3, 0),
  (40, 1, 'Pane', 7, 0, 0, 0, 0), (40, 2, 'Gap', 0, 2, 8, 0, 0), (40, 3, 'Pane', 8, 0, 0, 0, 0),
  (40, 4, 'Gap', 0, 4, 6, 0, 0), (40, 5, 'Pane', 6, 0, 0, 0, 0), (40, 6, 'Gap', 0, 4, 6, 0, 0),
  (40, 7, 'Pane', 6, 0, 0, 0, 0),
  (41, 1, 'Pane', 1, 0, 0, 0, 0), (41, 2, 'Gap', 0, 2, 9.7, 0, 0), (41, 3, 'Pane', 3, 0, 0, 0, 0),
  (41, 4, 'Gap', 0, 2, 12.2, 0, 0), (41, 5, 'Pane', 6, 0, 0, 0, 0);
)sql";

constexpr const char* kOnlyCen = "UPDATE Settings SET OnlyCen = -1, PreverablyCen = 0;";

// The angles of the angular band table, as its rows list them.
std::vector<int> TableAngles(const std::string& table) {
  std::vector<int> angles;
  bool rows = false;
  for (const std::string& line : Lines(table)) {
    if (line.starts_with("angle ") && line.find(':') == std::string::npos) {  // the heading row
      rows = true;
    } else if (rows && line.starts_with(" diff")) {
      break;
    } else if (rows) {
      angles.push_back(static_cast<int>(Numbers(line)[0]));
    }
  }
  return angles;
}

std::vector<int> Grid(int count) {
  std::vector<int> angles;
  for (int a = 90; a >= 0; a -= 10) angles.push_back(a);
  for (int a = -10; count == 19 && a >= -90; a -= 10) angles.push_back(a);
  return angles;
}

class DemoCalls : public ::testing::Test {
protected:
  void Build(const std::string& change = "") const {
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    BuildDemoDatabase(folder_ / "QOR.mdb", {{"systems", kSystems}, {"change", change}});
  }
  void TearDown() override {
    for (const char* name : {"QOR.mdb", "report.tmp", "qortable.tmp", "qorplot.tmp"}) fs::remove(folder_ / name);
  }
  std::string Read(const char* file) const { return qor::test::ReadFile(folder_ / file); }
  Snapshot Row(int id) const {
    const Snapshot all = TakeSnapshot(folder_ / "QOR.mdb", {{"Transparent_system", "Transparent_system_id"}});
    Snapshot row;
    const std::string prefix = "Transparent_system/" + std::to_string(id) + "/";
    for (const auto& [cell, value] : all)
      if (cell.starts_with(prefix)) row[cell] = value;
    return row;
  }
  double Stored(int id, const std::string& column) const {
    return std::stod(Row(id).at("Transparent_system/" + std::to_string(id) + "/" + column));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& box : boxes_->Boxes()) texts.push_back(box.text);
    return texts;
  }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::process::ScopedRecordingLauncher starts_;
};

}  // namespace

// The 10-angle table of a glazing stays so after a call that asked for 19 angles and after calls on
// systems with a shading, also one refused under the CEN setting; its stored values stay as they were.
TEST_F(DemoCalls, EachCallShowsTheGridThatItAsksForWhateverCameBefore) {
  Build("UPDATE Transparent_system SET Environment_id = 3 WHERE Transparent_system_id = 1;");  // in the sun
  CreateTableTranspSys(1, 1, 0, 0);
  EXPECT_EQ(TableAngles(Read("qortable.tmp")), Grid(10));
  CalcAllTransp_sys(1, 1, 0, 0);
  const Snapshot stored = Row(1);

  CalcAllTransp_sys(1, 1, 0, 1);
  CreateTableTranspSys(1, 1, 0, 0);
  EXPECT_EQ(TableAngles(Read("qortable.tmp")), Grid(10));
  CreateTableTranspSys(1, 1, 0, 1);
  EXPECT_EQ(TableAngles(Read("qortable.tmp")), Grid(19));
  CalcAllTransp_sys(22, 1, 0, 0);
  CreateTableTranspSys(22, 1, 0, 0);
  EXPECT_EQ(TableAngles(Read("qortable.tmp")), Grid(19));  // a shading needs the 19 angles
  CreateTableTranspSys(1, 1, 0, 0);
  EXPECT_EQ(TableAngles(Read("qortable.tmp")), Grid(10));
  // The report's table per angle: the angles and "diff" in its heading row.
  CreateTableTranspSysSolAbs(1, 4, 0);
  const std::string report = Read("report.tmp");
  const std::size_t heading = report.find("\nprop ");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_EQ(report.substr(heading + 1, report.find('\n', heading + 1) - heading - 1),
            "prop            0      10      20      30      40      50      60      70      80      90   diff ");
  CalcAllTransp_sys(1, 1, 0, 0);
  EXPECT_EQ(Row(1), stored);
  EXPECT_EQ(Shown(), std::vector<std::string>{});

  ExecuteSql(folder_ / "QOR.mdb", kOnlyCen);
  CalcAllTransp_sys(22, 1, 0, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"In ONLY CEN setting (see top), Transparent Systems containing solar "
                                              "shadings can not be computed !"});
  CreateTableTranspSys(1, 1, 0, 0);
  EXPECT_EQ(TableAngles(Read("qortable.tmp")), Grid(10));
}

// The measured screen's row at 0 degrees gives the system its values at normal incidence: g is
// computed and stored with the transmittance the table shows, the sun's energy all goes to the room
// or back outdoors, and no box is shown. Where that row lacks the UV values, only they are missing.
TEST_F(DemoCalls, TheMeasuredScreenCountsInASystem) {
  Build();
  CalcAllTransp_sys(21, 0, 0, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  const double g = Stored(21, "g_value"), t = Stored(21, "transmission_solar");
  CreateTableTranspSys(21, 1, 0, 0);
  double tableT = std::nan("");
  for (const std::string& line : Lines(Read("qortable.tmp")))
    if (line.starts_with("    0 ")) tableT = Numbers(line)[1];
  EXPECT_NEAR(t, tableT, 5e-4);
  EXPECT_GT(g, t);
  EXPECT_LT(g, 1.0);
  EXPECT_GT(Stored(21, "transmission_visual"), 0.0);
  EXPECT_GT(Stored(21, "transmission_uv"), 0.0);
  CreateTableTranspSysSolAbs(21, 1, 0);
  const std::string report = Read("report.tmp");
  EXPECT_NEAR(LabelledValue(report, " solar factor (g)                        :") +
                  LabelledValue(report, " solar fraction to outdoor               :"),
              1.0, 2e-3);
  EXPECT_EQ(Shown(), std::vector<std::string>{});

  boxes_->Clear();
  Build("UPDATE Shading_integrated_data_temp SET transmission_uv_outdoor_dir_dir = NULL, "
        "transmission_uv_indoor_dir_dir = NULL WHERE Shading_id = 4 AND angle = 0;");
  CalcAllTransp_sys(21, 0, 0, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "Measured shading 4 (Measured screen): the measured value at 0 degrees in the UV band is "
                         "missing or not a finite number (2 such values in all); the bands that need it are not "
                         "calculated",
                         "Transparent System Double glazing with the measured screen: shading 4 (Measured screen) in "
                         "layer 5 lacks UV data, transmission_uv is not computed"}));
  EXPECT_NEAR(Stored(21, "g_value"), g, 1e-6);
}

// Small values in general notation fill their 8 characters (those of the quadruple glazing under the
// CEN setting): each still parses as its own number, each row of the table per angle has one per angle
// and the diffuse column, each of the temperatures one per state, each of the spectral tables four.
TEST_F(DemoCalls, EveryNumberOfTheReportStandsApart) {
  struct Case {
    int id;
    bool onlyCen;
    std::size_t columns;       // per row of the table per angle
    std::size_t temperatures;  // per row of the temperatures: the states computed
    std::size_t wavelengths;   // rows of the spectral tables
    bool small;                // values below 0.001 in the table per angle
  };
  for (const Case& c : {Case{40, true, 11, 1, 0, true}, Case{7, false, 1, 1, 56 + 41 + 20, false},
                        Case{21, false, 20, 20, 0, false}}) {
    SCOPED_TRACE(c.id);
    Build(c.onlyCen ? kOnlyCen : "");
    CreateTableTranspSysSolAbs(c.id, 0x1 | 0x2 | 0x4 | 0x8 | 0x80, 0);
    const std::vector<std::string> lines = Lines(Read("report.tmp"));
    std::size_t rows = 0, small = 0, wavelengths = 0;
    bool perAngle = false, spectral = false, temperatures = false;
    for (const std::string& line : lines) {
      if (line.starts_with("prop ")) perAngle = true;
      if (line.starts_with("  Wavel  Transm")) spectral = true;
      if (line.starts_with(" incidence angle ")) temperatures = true;
      if (perAngle && line.empty()) perAngle = false;
      if (spectral && (line.empty() || line.starts_with(" ---"))) spectral = false;
      if (temperatures && line.starts_with(" Indoor air")) temperatures = false;
      if (perAngle && !line.starts_with("prop ")) {
        const std::vector<double> values = Numbers(line, line.starts_with(" abs ") ? 2 : 1);
        EXPECT_EQ(values.size(), c.columns) << line;
        for (double v : values) small += v != 0 && std::fabs(v) < 0.001;
        ++rows;
      } else if (spectral && !line.starts_with("  Wavel")) {
        EXPECT_EQ(Numbers(line).size(), 4u) << line;
        ++wavelengths;
      } else if (temperatures && line.find(" : ") != std::string::npos && !line.starts_with(" incidence")) {
        EXPECT_EQ(Numbers(line.substr(line.find(" : ") + 3)).size(), c.temperatures) << line;
      }
    }
    EXPECT_GT(rows, 10u);
    EXPECT_EQ(small > 0, c.small);  // such values filled their columns
    EXPECT_EQ(wavelengths, c.wavelengths);
  }
}

// The stack's transmittance at 300 nm is a product that comes out as -0: tables and graphs show 0.
TEST_F(DemoCalls, NoStackValueShowsAsMinusZero) {
  Build();
  CreateTableTranspSys(7, 0, 1, 0);
  const std::string table = Read("qortable.tmp");
  EXPECT_EQ(table.find("-0.000"), std::string::npos);
  EXPECT_NE(table.find("\n  300.0  0.000  0.044  0.062\n"), std::string::npos) << table;
  CreateGraphTranspSys(7, 0, 1, 0);
  const std::string graph = Read("qorplot.tmp");
  EXPECT_EQ(graph.find("-0.0000"), std::string::npos);
  EXPECT_NE(graph.find("\n300.0000 0.0000 0.0440 0.0620 \n"), std::string::npos) << graph;
}

// A graph the glazing's data refuse and a table a shading does not offer say why and leave the files
// of the requests before.
TEST_F(DemoCalls, ARefusedOutputSaysWhyAndLeavesTheFileBefore) {
  Build();
  CreateGraphTranspSys(7, 0, 1, 0);
  CreateTableTranspSys(7, 0, 1, 0);
  const std::string graph = Read("qorplot.tmp"), table = Read("qortable.tmp");
  CreateGraphTranspSys(7, 1, 0, 0);
  CreateTableShading(1, 0, 1);
  EXPECT_EQ(Read("qorplot.tmp"), graph);
  EXPECT_EQ(Read("qortable.tmp"), table);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "Sorry, Angular properties can not be computed for this object",
                         "Sorry, no table for angular 0 and spectral 1: a shading's tables show angular properties "
                         "(1, 0) or angular spectral properties (1, 1)"}));
  EXPECT_EQ(starts_->CommandLines(), (std::vector<std::string>{"qorplot.exe ", "notepad.exe qortable.tmp"}));
}

// The report's checksums of the triple glazing whose balance used to stop early print 0, and its basic
// data name where its values came from.
TEST_F(DemoCalls, TheReportBalancesAndNamesTheMethodOfItsValues) {
  Build();
  CreateTableTranspSysSolAbs(41, 1, 0);
  const std::string balanced = Read("report.tmp");
  EXPECT_EQ(LabelledValue(balanced, " checksum (expected value = h_indoor - h_outdoor - h_vent = 0) :"), 0.0);
  CreateTableTranspSysSolAbs(7, 1, 0);
  EXPECT_NE(Read("report.tmp").find("\n optical values and g computed       : per wavelength after EN 410 (solar, "
                                    "light and UV)\n"),
            std::string::npos);
  CreateTableTranspSysSolAbs(1, 1, 0);
  EXPECT_NE(Read("report.tmp").find("\n optical values and g computed       : from the band values of the layers "
                                    "(solar, light and UV)\n"),
            std::string::npos);
}

}  // namespace qor::calc
