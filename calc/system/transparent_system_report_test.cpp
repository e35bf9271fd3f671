// The report, tables and graphs of a transparent system, written in a scratch folder with the viewer
// starts recorded.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "process/launcher.h"
#include "data/library_state.h"
#include "entry/testing/transparent_system_test_support.h"
#include "data/testing/spectra_folder.h"
#include "system/testing/layer_test_support.h"
#include "system/testing/report_lines.h"
#include "ui/message_box.h"
#include "test_scratch_folder.h"

namespace qor::calc {

namespace {

using namespace transparent_system_test;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A number that is not finite, as a stream writes it.
bool HasNonFinite(const std::string& text) { return std::regex_search(text, std::regex(R"(\b(inf|nan)\b)")); }

// The text from the line that starts with the heading to the next empty line.
std::string Block(const std::string& text, const std::string& heading) {
  const std::size_t start = text.find(heading);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find("\n\n", start) - start);
}

class TransparentSystemReport : public ::testing::Test {
protected:
  void TearDown() override {
    UseSettings(false);
    calcContext.Build(1);
  }
  ScopedSpectraFolder folder_;  // the current directory of the test
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::process::ScopedRecordingLauncher starts_;
};

// The whole report of small fixed stacks, byte for byte against the files in testdata/ (the physics in
// them is checked against EN 673 and EN 410 by the calculation tests; these guard the layout). With
// QOR_UPDATE_GOLDEN set the files are written instead, to be read through before they are committed.
TEST_F(TransparentSystemReport, ReportsMatchTheirGoldenFiles) {
  struct Case {
    const char* file;
    bool onlyCen;
    bool demoPanes;
    std::string sql;
    int sections;
  };
  const int everySection = 0x1 | 0x2 | 0x80 | 0x100 | 0x200 | 0x400;
  const Case cases[] = {
      {"cen_double_glazing_argon.report", true, false,
       SystemSql(1, "clear 4-16-4 argon", 1, {{'P', 1}, {'G', 2, 16}, {'P', 1}}), everySection},
      {"general_single_pane_sun.report", false, false, SystemSql(1, "single in the sun", 11, {{'P', 1}}),
       everySection},
      {"cen_spectral_fixed_point.report", true, true,
       SystemSql(1, "spectral 3-16-3", 1, {{'P', 3}, {'G', 1, 16}, {'P', 3}}), 0x1 | 0x8 | 0x80},
  };
  ASSERT_EQ(calcContext.Read(), 1);  // the standard spectra of the current directory
  for (const Case& c : cases) {
    UseSettings(c.onlyCen);
    boxes_->Clear();
    SystemDatabase db(c.sql, c.demoPanes);
    db.System(1)->CreateReport(c.sections);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{}) << c.file;
    const std::string report = qor::test::ReadFile("report.tmp");
    const std::filesystem::path golden = std::filesystem::path(QOR_REPORT_GOLDEN_DIR) / c.file;
    if (std::getenv("QOR_UPDATE_GOLDEN")) {
      std::ofstream(golden, std::ios::binary) << report;
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(report, qor::test::ReadFile(golden.string())) << c.file;
  }
}

TEST_F(TransparentSystemReport, CenDoubleGlazing) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "clear 4-16-4", 1, {{'P', 1}, {'G', 1, 16}, {'P', 1}}));
  Transparent_system* system = db.System(1);
  system->CreateReport(0x1 | 0x2 | 0x80 | 0x100 | 0x200 | 0x400);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{"notepad.exe report.tmp"});
  const std::string report = qor::test::ReadFile("report.tmp");
  EXPECT_EQ(report.rfind("--- Report transparent system : clear 4-16-4 --- \n\n--- Basics", 0), 0u);
  // Three significant digits with the point shown, in fields of 8.
  EXPECT_TRUE(Contains(report, " U-value                             :     2.74 [W/(m2.K)] \n"));
  EXPECT_TRUE(Contains(report, " solar factor (g)                    :    0.757 [-]  (total solar energy transmittance) \n"));
  EXPECT_TRUE(Contains(report, " checksum (expected value = 1)           :     1.00        [-] \n"));
  EXPECT_TRUE(Contains(report, " checksum (expected value = h_indoor - h_outdoor - h_vent = 0) :     0.00        [W/m2.K] \n"));
  EXPECT_TRUE(Contains(report, " Calculated using setting: Allow only Cen methods \n"));
  EXPECT_TRUE(Contains(report, " layer 2 is a Gap named : Air\n"));
  EXPECT_TRUE(Contains(report, "Angular properties are not covered by EN 410 ! \n"));
  EXPECT_TRUE(Contains(report, "--- Environment --- \n\n name                               : PrEN673\n"));
  // The per-angle table has one column per grid angle and the diffuse one.
  EXPECT_TRUE(Contains(report, "prop            0      10      20      30      40      50      60      70      80      90   diff \n"));
  // Under CEN only the dark state has node temperatures: the temperature table has that one column.
  const std::string temperatures = Block(report, " incidence angle               :");
  EXPECT_EQ(temperatures.substr(0, temperatures.find('\n')), " incidence angle               :       0");
  EXPECT_FALSE(HasNonFinite(report)) << report;
  EXPECT_DOUBLE_EQ(system->SolarAbsorbed(),
                   static_cast<float>(system->Absorption().GetAbsLayer(1, 1)) +
                       static_cast<float>(system->Absorption().GetAbsLayer(1, 3)));
}

TEST_F(TransparentSystemReport, GeneralBranchSinglePaneShowsThePerpendicularState) {
  UseSettings(false);
  SystemDatabase db(SystemSql(1, "single", 11, {{'P', 1}}));
  Transparent_system* system = db.System(1);
  system->CreateReport(0x1 | 0x2 | 0x80 | 0x100);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  const std::string report = qor::test::ReadFile("report.tmp");
  EXPECT_TRUE(Contains(report, " Calculated using setting: Use CEN methods if present, if not allow other \n"));
  EXPECT_TRUE(Contains(report, " incidence angle               :       0     10     20     30     40     50     60     70     80     90   diff \n"));
  // The network section and the temperatures left in the system are those of normal incidence, not
  // of the last angle computed.
  const Vector& row1 = system->ThermalResults().angleTemperatures.front();
  for (int node = 1; node <= 3; ++node) EXPECT_FLOAT_EQ(system->NodeTemperatures()(node), row1(node)) << node;
  const Vector& t = system->NodeTemperatures();
  const double resistance = 0.004;  // 4 mm at 1 W/(m.K)
  std::ostringstream coefficient;
  coefficient.flags(std::ios::showpoint);
  coefficient.precision(3);
  coefficient << 1 / resistance;
  EXPECT_TRUE(Contains(report, "Heat transfer coeff of layer 1 : " + coefficient.str() + "\n")) << report;
  EXPECT_GT(t(2), t(1));  // the absorbed sun warms the pane above its outdoor face
  EXPECT_FALSE(HasNonFinite(report)) << report;
}

// The spectral table hands the stream to fixed-point notation, which the temperatures then keep.
TEST_F(TransparentSystemReport, TheSpectralTableLeavesFixedPointForTheTemperatures) {
  UseSettings(true);
  ASSERT_EQ(calcContext.Read(), 1);  // the standard spectra of the current directory, for Ra
  UseSettings(true);
  // Demo pane 3: the spectra of a clear 3 mm float glass.
  SystemDatabase db(SystemSql(1, "spectral", 1, {{'P', 3}, {'G', 1, 16}, {'P', 3}}), true);
  Transparent_system* system = db.System(1);
  system->CreateReport(0x1 | 0x8 | 0x80);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  const std::string report = qor::test::ReadFile("report.tmp");
  EXPECT_TRUE(Contains(report, " For solar calculations in the total solar range, spectral properties are used \n"));
  EXPECT_TRUE(Contains(report, " The solar spectrum of EN 410 is used with air mass 2\n"));
  EXPECT_TRUE(Contains(report, "--- Spectral Properties Total Solar ---"));
  // Before the table three significant digits, after it three decimals.
  EXPECT_TRUE(Contains(report, " Outdoor air temperature       : " +
                                   [&] {
                                     std::ostringstream t;
                                     t.setf(std::ios::fixed);
                                     t.precision(3);
                                     t << system->GetEnvironment()->TemperatureOutdoorAir();
                                     return t.str();
                                   }() +
                                   "\n"))
      << report;
  EXPECT_TRUE(Contains(report, " Indoor air temperature        : "));
  EXPECT_FALSE(HasNonFinite(report));
}

// Only a pane of more than one layer has an outdoor and an indoor face to name; a single layer flagged
// -1 by the database has none.
TEST_F(TransparentSystemReport, TheShortDescriptionNamesThePositionOfMultiLayerPanesOnly) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "measured outdoors", 1, {{'P', 4}, {'G', 1, 16}, {'P', 1}}));
  db.System(1)->CreateReport(0x1);
  const std::string report = qor::test::ReadFile("report.tmp");
  EXPECT_TRUE(Contains(report, " layer 1 is a Pane named : Measured with pane in original position.\n")) << report;
  EXPECT_TRUE(Contains(report, " layer 3 is a Pane named : Clear 4\n")) << report;
}

// A stored result that holds no number and that the call does not compute (g without sun) is shown
// as "-", not as a number.
TEST_F(TransparentSystemReport, AStoredResultThatHoldsNoNumberIsShownAsADash) {
  UseSettings(false);
  SystemDatabase db(SystemSql(1, "dark", 10, {{'P', 1}}, ", g_value, g_value_conv", ", NULL, 'x'"));
  db.System(1)->CreateReport(0x1 | 0x100);
  const std::string report = qor::test::ReadFile("report.tmp");
  EXPECT_TRUE(Contains(report, " solar factor (g)                    :        - [-] ")) << report;
  EXPECT_TRUE(Contains(report, " solar factor convective                 :        -        [-] \n")) << report;
  EXPECT_TRUE(Contains(report, " solar factor ventilation                :     0.00        [-] \n")) << report;
}

TEST_F(TransparentSystemReport, WithoutAnEnvironmentTheReportHasNoBody) {
  UseSettings(false);
  SystemDatabase db(SystemSql(1, "nowhere", 99, {{'P', 1}, {'G', 1, 16}, {'P', 1}}));
  db.System(1)->CreateReport(0x7af);
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{"Transparent System nowhere: no environment with Environment_id 99 !"});
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), "");
}

// A refused system has no report, with sections or without: the file before stays, one box names the
// refusal and no viewer is started.
TEST_F(TransparentSystemReport, ARefusedSystemLeavesTheReportBefore) {
  UseSettings(false);
  const std::string hot =
      "INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant, "
      "temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor, "
      "convection_indoor) VALUES (12, 'Hot', 1e7, 0, 20, 20, 0, 20, 3.6);\n";
  struct Case {
    const char* name;
    std::string sql;
  };
  const Case cases[] = {
      {"tilt beyond 180 degrees",
       SystemSql(1, "tilted", 10, {{'P', 1}}) + "UPDATE Transparent_system SET tilt_angle = 200;\n"},
      {"no environment", SystemSql(1, "nowhere", 99, {{'P', 1}})},
      {"an environment refused when read", hot + SystemSql(1, "too hot", 12, {{'P', 1}})},
  };
  const std::string before = "the report before\n";
  for (const Case& c : cases)
    for (const int sections : {0, 0x7af}) {
      SCOPED_TRACE(std::string(c.name) + ", sections " + std::to_string(sections));
      std::ofstream("report.tmp") << before;
      boxes_->Clear();
      SystemDatabase db(c.sql);
      db.System(1)->CreateReport(sections);
      EXPECT_EQ(qor::test::ReadFile("report.tmp"), before);
      const std::vector<std::string> texts = Texts(boxes_->Boxes());
      EXPECT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
      EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{});
    }
}

TEST_F(TransparentSystemReport, ASectionWordOfZeroWritesAnEmptyFileWithoutCalculating) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "clear", 1, {{'P', 1}}, ", u_value", ", 3.25"));
  Transparent_system* system = db.System(1);
  system->CreateReport(0);
  EXPECT_TRUE(std::filesystem::exists("report.tmp"));
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), "");
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{"notepad.exe report.tmp"});
  EXPECT_DOUBLE_EQ(system->GetUValue().value(), 3.25);
  EXPECT_DOUBLE_EQ(db.Column(1, "u_value"), 3.25);
}

// A venetian blind between two panes in the summer sun, with air forced through the 40 mm gap before
// it: outdoor air let out again (a double skin), or room air let out of doors (exhaust air). At every
// flow, up to 25000 m/s, the report's split of the absorbed sun balances and shows a checksum of 0,
// the air takes up what the split calls ventilated to outdoors, no more leaves to the outdoor side
// than was absorbed and reflected, and the stored g and what leaves to the outdoor side add to 1.
TEST_F(TransparentSystemReport, TheSolarSplitOfAForcedGapBalancesAtEveryFlow) {
  UseSettings(false);
  const char* const sources[] = {"from_outdoor = -1", "from_indoor = -1"};
  for (const char* source : sources) {
    for (double flux : {0.0, 10.0, 1e2, 1e3, 1e4, 3e4, 1e5, 3e5, 1e6}) {  // dm3/s per m width
      std::ostringstream sql;
      sql << SystemSql(1, "ventilated blind", 3, {{'P', 1}, {'G', 1, 40}, {'S', 1}, {'G', 1, 16}, {'P', 1}})
          << "UPDATE Layer SET flux = " << flux << ", " << source << " WHERE Layer_id = 2;\n";
      SystemDatabase db(sql.str());
      boxes_->Clear();
      db.System(1)->CreateReport(0x1);
      const std::string at = std::string(source) + ", flux " + std::to_string(flux);
      EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{}) << at;
      const std::string report = qor::test::ReadFile("report.tmp");
      const auto value = [&](const char* label) { return LabelledValue(report, label); };
      const double absorbed = value(" solar absorbed                          :");
      const double gapVent = value(" gap vent                                :");
      EXPECT_EQ(value(" checksum (abs-others. expected value = 0) :"), 0.0) << at;
      EXPECT_NEAR(absorbed,
                  value(" conv indoor                             :") + value(" ir indoor                               :") +
                      value(" conv outdoor                            :") +
                      value(" ir outdoor                              :") + gapVent,
                  3e-3)
          << at;
      const double reflected = value(" solar fraction reflected to outdoor     :");
      const double ventilated = value(" solar fraction ventilated to outdoor    :");
      const double outdoor = value(" solar fraction to outdoor               :");
      EXPECT_NEAR(outdoor,
                  reflected + value(" solar fraction convected to outdoor     :") +
                      value(" solar fraction th. radiated to outdoor  :") + ventilated,
                  2e-3)
          << at;
      EXPECT_NEAR(ventilated, gapVent, 2e-3) << at;
      EXPECT_LE(outdoor, absorbed + reflected + 1e-3) << at;
      EXPECT_NEAR(db.Column(1, "g_value") + outdoor, 1.0, 3e-3) << at;
    }
  }
}

// Environments with sun beside the demo's summer one (3), and air whose density is the same at every
// temperature (its value at 10 degrees).
constexpr const char* kSunnyEnvironmentsAndEvenAir = R"(
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor,
    convection_indoor) VALUES
  (20, 'Cold -18/21 with sun', -18, -18, 21, 21, 300, 26, 3.6),
  (21, 'Mild -5/20 with sun', -5, -5, 20, 20, 500, 20, 3.6);
INSERT INTO Gas_mix (Gas_mix_id, name, conduction1, conduction2, conduction3, conduction4, density1, density2,
    density3, density4, dynvisc1, dynvisc2, dynvisc3, dynvisc4, Cp1, Cp2, Cp3, Cp4) VALUES
  (5, 'Air of one density', 2.336e-2, 2.416e-2, 2.496e-2, 2.576e-2, 1.232, 1.232, 1.232, 1.232,
    1.661e-5, 1.711e-5, 1.761e-5, 1.811e-5, 1008, 1008, 1008, 1008);
)";

// The report of system 1 in the database given, with its solar fraction to outdoor, or why not.
struct SunsSplit {
  double g = 0, toOutdoor = 0, reflected = 0, transmitted = 0;
};
SunsSplit ReportedSplit(SystemDatabase& db, const std::string& at) {
  db.System(1)->CreateReport(0x1);
  const std::string report = qor::test::ReadFile("report.tmp");
  const double outdoor = LabelledValue(report, " solar fraction to outdoor               :");
  EXPECT_FALSE(std::isnan(outdoor)) << at;
  return {db.Column(1, "g_value"), outdoor, LabelledValue(report, " solar fraction reflected to outdoor     :"),
          LabelledValue(report, " solar direct transmittance   \t         :")};
}

// A double skin, 4 | 16 argon | 4 | 80 mm | venetian blind | 80 mm | 4, 1.5 m high, with air forced
// through the two gaps beside the blind: let into the room (supply), let out of doors (exhaust),
// outdoor air let out again, room air let back, or led through both gaps in turn (from_layer), either
// way. A fan moves the same mass of air whatever the sun does to the gaps, so what the sun brings goes
// to the room or to outdoors: g and the report's solar fraction to outdoor add up to 1, in a cold, a
// mild and a summer environment, at any flow. Air of one density at every temperature is the control:
// it balances whatever density the flow is taken at, where air takes on its table's density only if
// the mass that the flow moves stays the same with sun and without.
TEST_F(TransparentSystemReport, TheSunThroughAForcedDoubleSkinGoesIndoorsOrOutdoors) {
  UseSettings(false);
  struct Airflow {
    const char* name;
    const char* outerGap;  // layer 4
    const char* innerGap;  // layer 6
  };
  const Airflow airflows[] = {
      {"supply", "from_outdoor = -1, to_indoor = -1", "from_outdoor = -1, to_indoor = -1"},
      {"exhaust", "from_indoor = -1", "from_indoor = -1"},
      {"outdoor to outdoor", "from_outdoor = -1", "from_outdoor = -1"},
      {"room to room", "from_indoor = -1, to_indoor = -1", "from_indoor = -1, to_indoor = -1"},
      {"outdoors through both gaps into the room", "from_outdoor = -1", "from_layer = 4, to_indoor = -1"},
      {"the room through both gaps out of doors", "from_layer = 6", "from_indoor = -1"},
  };
  for (const int environment : {20, 21, 3}) {
    for (const int gas : {1, 5}) {
      for (const Airflow& airflow : airflows) {
        for (const double flux : {0.0, 10.0, 100.0, 1e4, 1e6}) {  // dm3/s per m width
          std::ostringstream sql;
          sql << kSunnyEnvironmentsAndEvenAir
              << SystemSql(1, "double skin", environment,
                           {{'P', 1}, {'G', 2, 16}, {'P', 1}, {'G', gas, 80}, {'S', 1}, {'G', gas, 80}, {'P', 1}})
              << "UPDATE Transparent_system SET height = 1.5;\n"
              << "UPDATE Layer SET flux = " << flux << ", " << airflow.outerGap << " WHERE Layer_id = 4;\n"
              << "UPDATE Layer SET flux = " << flux << ", " << airflow.innerGap << " WHERE Layer_id = 6;\n";
          SystemDatabase db(sql.str());
          boxes_->Clear();
          std::ostringstream at;
          at << airflow.name << ", environment " << environment << ", gas " << gas << ", flux " << flux;
          const SunsSplit split = ReportedSplit(db, at.str());
          EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{}) << at.str();
          EXPECT_NEAR(split.g + split.toOutdoor, 1.0, 2e-3) << at.str();
        }
      }
    }
  }
}

// The double skin with outdoor air forced at 10 dm3/(s m) through gap 4 and then gap 6 into the room,
// in the mild and the summer sun. Each gap's air follows ISO 15099's profile from its inlet: T_exit =
// T_s - (T_s - T_in) exp(-H/H0) and T_mean = T_s - (T_exit - T_in) H0/H, with T_s the mean of the
// gap's two faces, H0 = rho c_p q / (2 h_cv), h_cv twice the report's h_gap, and the air moved at the
// density of the outdoor air the fan takes in (EN 673's air at that temperature, the table's end value
// above 20 degrees). Gap 4 takes in outdoor air, gap 6 the air that leaves gap 4, at its exit
// temperature. Worked from the values the report prints, to their three digits.
TEST_F(TransparentSystemReport, AGapFedByAnotherTakesInItsAirAtTheExitTemperatureOfThatGap) {
  UseSettings(false);
  const std::array<En673Gas, 4>& air = En673Table().at("Air");  // at -10, 0, 10 and 20 degrees
  const struct {
    int id;
    double outdoor;  // degrees Celsius
    double rho;      // kg/m3, of air at the outdoor temperature
  } environments[] = {{21, -5, (air[0].rho + air[1].rho) / 2}, {3, 32, air[3].rho}};
  for (const auto& environment : environments) {
    SCOPED_TRACE(::testing::Message() << "environment " << environment.id);
    std::ostringstream sql;
    sql << kSunnyEnvironmentsAndEvenAir
        << SystemSql(1, "double skin", environment.id,
                     {{'P', 1}, {'G', 2, 16}, {'P', 1}, {'G', 1, 80}, {'S', 1}, {'G', 1, 80}, {'P', 1}})
        << "UPDATE Transparent_system SET height = 1.5;\n"
        << "UPDATE Layer SET flux = 10, from_outdoor = -1 WHERE Layer_id = 4;\n"
        << "UPDATE Layer SET flux = 10, from_layer = 4, to_indoor = -1 WHERE Layer_id = 6;\n";
    SystemDatabase db(sql.str());
    boxes_->Clear();
    db.System(1)->CreateReport(0x80 | 0x100);  // the temperatures and the network
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
    const std::string report = qor::test::ReadFile("report.tmp");
    // The node temperatures from the outdoor surface to the indoor one.
    std::vector<double> nodes;
    for (const std::string& line : Lines(Block(report, " Outdoor surface temperature")))
      nodes.push_back(Numbers(line.substr(line.find(':') + 1))[0]);
    ASSERT_EQ(nodes.size(), 15u);
    const auto gapValue = [&](int k, const char* label) {
      const std::size_t at = report.find(" layer  : " + std::to_string(k) + " is a ventilated gap");
      return at == std::string::npos ? std::nan("") : LabelledValue(report.substr(at), label);
    };
    const double cp = air[0].cp, q = 0.010, height = 1.5;  // J/(kg.K), m3/(s m), m
    double inlet = environment.outdoor;
    for (const int k : {4, 6}) {
      SCOPED_TRACE(::testing::Message() << "gap " << k);
      const double surfaces = (nodes[2 * k - 2] + nodes[2 * k]) / 2;
      const double hCv = 2 * gapValue(k, " h between bordering layers (h_gap)");
      const double h0 = environment.rho * cp * q / (2 * hCv);
      const double exit = surfaces - (surfaces - inlet) * std::exp(-height / h0);
      EXPECT_NEAR(gapValue(k, " air temperature at exit"), exit, 0.15);
      EXPECT_NEAR(gapValue(k, " air temperature at center"), surfaces - (exit - inlet) * h0 / height, 0.15);
      inlet = gapValue(k, " air temperature at exit");
    }
  }
}

// 4 | 40 mm | 4 in -5/20 degrees and 500 W/m2: a flow of up to 1e6 dm3/(s m) (25000 m/s) keeps g within
// 0 to 1 and g plus what leaves to outdoors at 1, and tends to the limit of air that leaves at its inlet
// temperature. There the faces of the gap sit at the air's temperature, joined to it by 2e4 W/(m2.K):
// what a pane absorbs at its centre goes to the gap's air through half the pane and that coefficient,
// or to the outdoor side (or the room) through the other half and the surface coefficient, convective
// and radiative (emissivity 0.837, black surroundings at the air's temperature). Air let into the room
// brings it all of the sun but what is reflected and what the outer pane gives outdoors; air let out
// of doors leaves the room the transmitted sun and what the inner pane gives the room.
TEST_F(TransparentSystemReport, AForcedFlowTendsToTheLimitOfAirThatLeavesAsItCame) {
  UseSettings(false);
  const double halfPane = 2 / 0.004, faceToAir = 2e4;  // W/(m2.K)
  const auto radiative = [](double celsius) { return 0.837 * 4 * 5.67e-8 * std::pow(celsius + 273, 3); };
  const auto series = [](double a, double b) { return 1 / (1 / a + 1 / b); };
  const double toGapAir = series(halfPane, faceToAir);
  const double toOutdoors = series(halfPane, 20 + radiative(-5)), toRoom = series(halfPane, 3.6 + radiative(20));
  const std::pair<const char*, bool> sources[] = {{"from_outdoor = -1, to_indoor = -1", true},
                                                  {"from_indoor = -1", false}};
  for (const auto& [source, supply] : sources) {
    for (const double flux : {1e3, 1e4, 1e5, 1e6}) {  // dm3/s per m width
      std::ostringstream sql;
      sql << kSunnyEnvironmentsAndEvenAir << SystemSql(1, "air-flow window", 21, {{'P', 1}, {'G', 1, 40}, {'P', 1}})
          << "UPDATE Transparent_system SET height = 1.5;\n"
          << "UPDATE Layer SET flux = " << flux << ", " << source << " WHERE Layer_id = 2;\n";
      SystemDatabase db(sql.str());
      boxes_->Clear();
      const std::string at = std::string(source) + ", flux " + std::to_string(flux);
      const SunsSplit split = ReportedSplit(db, at);
      EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{}) << at;
      EXPECT_NEAR(split.g + split.toOutdoor, 1.0, 2e-3) << at;
      if (flux < 1e6) continue;
      const std::string report = qor::test::ReadFile("report.tmp");
      const double outer = LabelledValue(report, " solar absorption fraction layer 1       :");
      const double inner = LabelledValue(report, " solar absorption fraction layer 3       :");
      const double limit = supply ? 1 - split.reflected - outer * toOutdoors / (toOutdoors + toGapAir)
                                  : split.transmitted + inner * toRoom / (toRoom + toGapAir);
      EXPECT_NEAR(split.g, limit, 1e-3) << at;
    }
  }
}

// Under surface coefficients of 1e6 W/(m2.K) on both sides (the environment of EN 673, here in the
// heat balance) the outer faces sit some 1e-4 K from their air. What enters from the room leaves
// outdoors all the same, and nothing radiates across a face at the temperature of its surroundings,
// so the report's h_conv,outdoor keeps the digits of h_conv,indoor, both are the U-value and the
// checksum of the dark coefficients prints 0: a glazing, and one with a pleated blind between its
// panes, tilted by 45 degrees.
TEST_F(TransparentSystemReport, TheDarkCoefficientsKeepTheirDigitsUnderSurfaceCoefficientsOf1e6) {
  UseSettings(false);
  const std::vector<LayerRow> stacks[] = {{{'P', 1}, {'G', 1, 10}, {'P', 1}},
                                          {{'P', 1}, {'G', 1, 10}, {'S', 2}, {'G', 1, 10}, {'P', 1}}};
  for (const std::vector<LayerRow>& stack : stacks) {
    SystemDatabase db(SystemSql(1, "between coefficients of 1e6", 1, stack) +
                      "UPDATE Transparent_system SET tilt_angle = 45;\n");
    boxes_->Clear();
    db.System(1)->CreateReport(0x1);
    const std::string at = std::to_string(stack.size()) + " layers";
    // No sun: only the g-value is left out.
    EXPECT_EQ(Texts(boxes_->Boxes()),
              std::vector<std::string>{"Transparent System between coefficients of 1e6: the environment has no "
                                       "solar radiation, the g-value is not computed"})
        << at;
    const std::string report = qor::test::ReadFile("report.tmp");
    const auto value = [&](const char* label) { return LabelledValue(report, label); };
    const double u = value(" U-value                             :");
    EXPECT_GT(u, 1.0) << at;
    EXPECT_NEAR(value(" h_conv,indoor                           :"), u, 0.01) << at;
    EXPECT_NEAR(value(" h_conv,outdoor                          :"), u, 0.01) << at;
    EXPECT_NEAR(value(" h_ir,indoor                             :"), 0, 0.01) << at;
    EXPECT_NEAR(value(" h_ir,outdoor                            :"), 0, 0.01) << at;
    EXPECT_EQ(value(" checksum (expected value = h_indoor - h_outdoor - h_vent = 0) :"), 0.0) << at;
  }
}

// Panes of a single layer have band values at every angle but no spectra: which requests compute the
// optics of the stack, and which file and program each one starts.
TEST_F(TransparentSystemReport, TablesAndGraphsComputeWhatTheDataAllow) {
  UseSettings(false);
  struct Case {
    bool graph;
    int angular, spectral;
    bool computed;
    const char* started;  // the program started, or "" for none
  };
  const Case cases[] = {
      {false, 1, 0, true, "notepad.exe qortable.tmp"}, {false, 1, 1, false, ""}, {false, 0, 1, false, ""},
      {false, 0, 0, false, ""},                        {true, 1, 0, true, "qorplot.exe "}, {true, 1, 1, false, ""},
      {true, 0, 1, false, ""},                         {true, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.graph ? "graph " : "table ") + std::to_string(c.angular) +
                             std::to_string(c.spectral);
    SystemDatabase db(SystemSql(1, name, 11, {{'P', 1}, {'G', 1, 16}, {'P', 1}}));
    Transparent_system* system = db.System(1);
    const std::size_t startsBefore = starts_->CommandLines().size();
    if (c.graph) system->CreateGraphRT(c.angular, c.spectral);
    else system->CreateTableRT(c.angular, c.spectral);
    EXPECT_EQ(system->Optics().NumColumns() > 0, c.computed) << name;
    if (c.computed) {
      EXPECT_EQ(system->Optics().NumColumns(), calcContext.Count() + 1) << name;
    }
    const std::vector<std::string> all = starts_->CommandLines();
    const std::vector<std::string> started(all.begin() + static_cast<std::ptrdiff_t>(startsBefore), all.end());
    EXPECT_EQ(started, *c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{}) << name;
  }
}

// The data marks of a stack in one band as four letters: Normal, Angular, Spectral and angular
// spectral (X), a dash for each one missing.
std::string Marks(Transparent_system& system, void (Transparent_system::*query)(int&, int&, int&, int&, int&)) {
  int normal = 0, angular = 0, spectral = 0, angularSpectral = 0, shading = 0;
  (system.*query)(normal, angular, spectral, angularSpectral, shading);
  return std::string(normal ? "N" : "-") + (angular ? "A" : "-") + (spectral ? "S" : "-") +
         (angularSpectral ? "X" : "-");
}

// Stacks of spectral, measured, estimated and band-only panes: which table and graph requests compute
// the optics of the stack, by the bands whose data allow them. A request the data refuse computes
// nothing, and the writer says so; the request 0, 0 selects nothing and says that.
TEST_F(TransparentSystemReport, TablesAndGraphsOfSpectralStacksComputeWhatTheDataAllow) {
  UseSettings(false);
  ASSERT_EQ(calcContext.Read(), 1);
  UseSettings(false);
  // Pane 9: the clear 3 mm spectra from 420 to 720 nm, enough for the visual band but for neither the
  // solar nor the UV band.
  const std::string visualOnly = R"(
INSERT INTO Pane (PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,
    transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane, with_and_without_film,
    use_estimation, Ra, info, coatingcode) VALUES
  (9, 'Visual spectra only', 3.048, 1.0, 0.84, 0.84, 0, 0, -1, -1, 0, 0, 0, '', '');
INSERT INTO Pane_integrated_data (PaneID, angle) VALUES (9, 0);
INSERT INTO Pane_spectral_data (PaneID, angle, wavelength, transmission_outdoor, reflection_outdoor,
    reflection_indoor, transmission_sub, reflection_sub)
  SELECT 9, angle, wavelength, transmission_outdoor, reflection_outdoor, reflection_indoor, transmission_sub,
    reflection_sub FROM Pane_spectral_data WHERE PaneID = 3 AND wavelength >= 420 AND wavelength <= 720;
)";
  struct Request {
    bool graph;
    int angular, spectral;
  };
  const Request requests[] = {{false, 1, 1}, {false, 1, 0}, {false, 0, 1}, {false, 0, 0},
                              {true, 1, 1},  {true, 1, 0},  {true, 0, 1},  {true, 0, 0}};
  struct Case {
    const char* name;
    std::vector<LayerRow> layers;
    const char* marks;     // solar, visual, UV: Normal, Angular, Spectral, angular spectral (X)
    const char* outcomes;  // per request above: 1 computed, s refused with the writer's box, 0 refused without one
  };
  const Case cases[] = {
      {"spectral clear panes", {{'P', 3}, {'G', 1, 16}, {'P', 8}}, "NASX NASX NASX", "111s" "111s"},
      {"spectral low-e, normal incidence only", {{'P', 4}, {'G', 1, 16}, {'P', 3}}, "N-S- N-S- N-S-",
       "ss1s" "ss1s"},
      {"spectral low-e, angles estimated", {{'P', 7}, {'G', 1, 16}, {'P', 3}}, "NASX NASX NASX", "111s" "111s"},
      {"measured and spectral", {{'P', 2}, {'G', 1, 16}, {'P', 3}}, "NA-- NA-- NA--", "s1ss" "s1ss"},
      {"estimated coated", {{'P', 6}, {'G', 1, 16}, {'P', 1}}, "NA-- NA-- NA--", "s1ss" "s1ss"},
      {"visual spectra only", {{'P', 9}, {'G', 1, 16}, {'P', 9}}, "---- NASX ----", "111s" "s1ss"},
      {"spectral pane and a shading", {{'P', 3}, {'G', 1, 16}, {'S', 3}}, "NA-- NA-- NA--", "s1ss" "s1ss"},
  };
  for (const Case& c : cases) {
    std::string outcomes;
    for (const Request& r : requests) {
      SystemDatabase db(SystemSql(1, c.name, 11, c.layers) + visualOnly, true);
      Transparent_system* system = db.System(1);
      const std::string marks[] = {Marks(*system, &Transparent_system::CheckSolaProperties),
                                   Marks(*system, &Transparent_system::CheckVisualProperties),
                                   Marks(*system, &Transparent_system::CheckUvProperties)};
      if (&r == requests) {
        EXPECT_EQ(marks[0] + " " + marks[1] + " " + marks[2], c.marks) << c.name;
      }
      boxes_->Clear();
      if (r.graph) system->CreateGraphRT(r.angular, r.spectral);
      else system->CreateTableRT(r.angular, r.spectral);
      const OpticalProperties& optics = system->Optics();
      const bool computed = optics.NumColumns() > 0;
      outcomes += computed ? '1' : boxes_->Boxes().empty() ? '0' : 's';
      if (computed) {
        EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{}) << c.name;
        // Bands without spectral data for the whole stack carry no spectral rows.
        const int counts[] = {optics.NumSolar(), optics.NumVisual(), optics.UvCount()};
        for (int band = 0; band < 3; ++band)
          EXPECT_EQ(counts[band] > 0, marks[band][2] == 'S') << c.name << " band " << band;
      } else {
        EXPECT_LE(boxes_->Boxes().size(), 1u) << c.name;
      }
    }
    EXPECT_EQ(outcomes, c.outcomes) << c.name;
  }
}

}  // namespace

}  // namespace qor::calc
