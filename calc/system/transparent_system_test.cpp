// Transparent systems of panes and gaps: the checks of the stack, the U-value of the CEN branch against
// the closed form of EN 673, the g-value against EN 410, the conservation of energy in the stack optics,
// the general heat balance of a single pane, and the results that cannot be computed.

#include "system/transparent_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/library_state.h"
#include "entry/testing/transparent_system_test_support.h"
#include "matrix/matrix_error.h"
#include "system/testing/heat_balance_references.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

using namespace transparent_system_test;

const En673Gas& kAir = En673At10("Air");
const En673Gas& kArgon = En673At10("Argon");

class TransparentSystem : public ::testing::Test {
protected:
  void TearDown() override {
    UseSettings(false);
    calcContext.Build(1);
  }
  qor::ui::ScopedRecordingPresenter boxes_;
};

TEST_F(TransparentSystem, CenUValuesFollowEn673) {
  UseSettings(true);
  struct Case {
    const char* name;
    std::vector<LayerRow> layers;
    double en673;     // the value of the standard's method
    double closedForm;
    double roomFace = 0.837;  // emissivity of the face towards the room
    int flippedLayer = 0;     // the layer whose pane is turned round, if any
  };
  const Case cases[] = {
      {"4-16-4 air", {{'P', 1}, {'G', 1, 16}, {'P', 1}}, 2.742, En673DoubleGlazing(kAir, 16, 0.837)},
      {"4-16-4 argon", {{'P', 1}, {'G', 2, 16}, {'P', 1}}, 2.616, En673DoubleGlazing(kArgon, 16, 0.837)},
      {"low-e 0.10 air", {{'P', 2}, {'G', 1, 16}, {'P', 1}}, 1.542, En673DoubleGlazing(kAir, 16, 0.10)},
      {"low-e 0.10 argon", {{'P', 2}, {'G', 2, 16}, {'P', 1}}, 1.286, En673DoubleGlazing(kArgon, 16, 0.10)},
      {"low-e 0.05 air", {{'P', 3}, {'G', 1, 16}, {'P', 1}}, 1.405, En673DoubleGlazing(kAir, 16, 0.05)},
      {"low-e 0.05 argon", {{'P', 3}, {'G', 2, 16}, {'P', 1}}, 1.132, En673DoubleGlazing(kArgon, 16, 0.05)},
      {"4-12-4 air", {{'P', 1}, {'G', 1, 12}, {'P', 1}}, 2.861, En673DoubleGlazing(kAir, 12, 0.837)},
      {"single pane", {{'P', 1}}, 5.798, 1 / (1 / 23.0 + 0.004 + 1 / 8.0)},
      // Pane 2 carries its coating on its indoor face: face 4 of the stack, where the room's radiative
      // coefficient is 4.4 e / 0.837; turned round, the coating faces the gap from face 3.
      {"low-e 0.10 on face 4, air", {{'P', 1}, {'G', 1, 16}, {'P', 2}}, 2.074, En673DoubleGlazing(kAir, 16, 0.837, 0.10),
       0.10},
      {"low-e 0.10 turned round to face 3, air", {{'P', 1}, {'G', 1, 16}, {'P', 2}}, 1.542,
       En673DoubleGlazing(kAir, 16, 0.10), 0.837, 3},
  };
  std::string systems;
  int id = 0;
  for (const Case& c : cases) {
    systems += SystemSql(++id, c.name, 1, c.layers);
    if (c.flippedLayer != 0)
      systems += "UPDATE Layer SET flipped = -1 WHERE Transparent_system_id = " + std::to_string(id) +
                 " AND Layer_id = " + std::to_string(c.flippedLayer) + ";\n";
  }
  SystemDatabase db(systems);
  id = 0;
  for (const Case& c : cases) {
    ++id;
    EXPECT_NEAR(c.closedForm, c.en673, 0.005) << c.name;  // the two references agree
    Transparent_system* system = db.System(id);
    ASSERT_NE(system, nullptr);
    system->CalcAll(0, 0);
    const double u = db.Column(id, "u_value");
    EXPECT_NEAR(u, c.en673, 0.010) << c.name;
    EXPECT_EQ(std::round(u * 10), std::round(c.en673 * 10)) << c.name;
    const HeatBalanceResults& thermal = system->ThermalResults();
    EXPECT_NEAR(thermal.uConv + thermal.uIr + thermal.uVent, u, 1e-6) << c.name;
    EXPECT_DOUBLE_EQ(thermal.uVent, 0.0);
    const double hi = En673IndoorCoefficient(c.roomFace);
    EXPECT_NEAR(db.Column(id, "f_value"), 1 - u / hi, 1e-9) << c.name;
  }
  // Converged without the iteration box, although the surface flows are 1e6 times a single-precision
  // temperature difference.
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
}

// EN 410 for a double glazing of two panes of solar transmittance 0.830 and reflectance 0.075: the
// room side's coefficient in the secondary heat transfer factor is h_i = 3.6 + 4.4 e / 0.837 of the face
// towards the room, 8 for uncoated glass and 4.13 for a low-e coating of 0.10 there.
TEST_F(TransparentSystem, CenGValueFollowsEn410AndTheStackConservesEnergy) {
  UseSettings(true);
  struct Case {
    const char* name;
    std::vector<LayerRow> layers;
    double roomFace;  // emissivity of the face towards the room
    double en410;     // the value of the standard's method
  };
  const Case cases[] = {
      {"clear 4-16-4", {{'P', 1}, {'G', 1, 16}, {'P', 1}}, 0.837, 0.757},
      {"low-e 0.10 on face 4", {{'P', 1}, {'G', 1, 16}, {'P', 2}}, 0.10, 0.741},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SystemDatabase db(SystemSql(1, c.name, 1, c.layers));
    Transparent_system* system = db.System(1);
    ASSERT_NE(system, nullptr);
    system->CalcAll(0, 0);

    const double t1 = 0.830, r1 = 0.075, a1 = 1 - t1 - r1;
    const double cavity = 1 - r1 * r1;
    const double tau = t1 * t1 / cavity;
    const double ae1 = a1 + a1 * t1 * r1 / cavity, ae2 = a1 * t1 / cavity;
    const double he = 23, hi = En673IndoorCoefficient(c.roomFace), lambda = En673GapCoefficient(kAir, 16, 0.837, 0.837);
    const double qi = En410SecondaryHeatTransfer(ae1, ae2, he, hi, lambda);
    EXPECT_NEAR(tau + qi, c.en410, 0.001);

    const double g = db.Column(1, "g_value");
    EXPECT_NEAR(g, tau + qi, 0.002);
    EXPECT_NEAR(g, c.en410, 0.002);
    EXPECT_NEAR(db.Column(1, "transmission_solar"), tau, 1e-5);

    const OpticalProperties& optics = system->Optics();
    const AbsMatrix& absorption = system->Absorption();
    const double absorbed = absorption.GetAbsLayer(1, 1) + absorption.GetAbsLayer(1, 2) + absorption.GetAbsLayer(1, 3);
    EXPECT_NEAR(optics.GetRoutSol(1) + optics.GetToutSol(1) + absorbed, 1.0, 1e-4);
    EXPECT_NEAR(absorption.GetAbsLayer(1, 1), ae1, 1e-5);
    EXPECT_NEAR(absorption.GetAbsLayer(1, 3), ae2, 1e-5);
    EXPECT_DOUBLE_EQ(absorption.GetAbsLayer(1, 2), 0.0);  // the gap absorbs nothing
    EXPECT_NEAR(db.Column(1, "g_value_conv") + db.Column(1, "g_value_ir"), g - db.Column(1, "transmission_solar"),
                1e-5);
    // Absorbed heat leaves to one side or the other, up to what the 20 relaxation steps from the dark
    // temperatures leave.
    EXPECT_NEAR(ReleasedSolarHeat(system->ThermalResults()), absorbed, 1e-3);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  }
}

// The demo's low-e double glazing from its panes' spectra (CLEAR5.LOF outdoors, LOW-E_5.LOF with its
// coating on face 3), integrated wavelength by wavelength: the band's absorptances with its reflectance
// and transmittance make 1 under the EN 410 weights, and each pane absorbs what EN 410's double
// glazing gives at each wavelength from the two panes' own values, weighted alike:
// a1 = a1 + a1' t1 r2 / (1 - r1' r2), a2 = a2 t1 / (1 - r1' r2).
TEST_F(TransparentSystem, ASpectralStackAbsorbsPerWavelengthWhatEn410Gives) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "low-e 5-16-5 argon", 1, {{'P', 8}, {'G', 2, 16}, {'P', 4}}), true);
  Transparent_system* system = db.System(1);
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(system->CalcAll(0, 1));
  const OpticalProperties& optics = system->Optics();
  ASSERT_EQ(optics.NumSolar(), calcContext.NumSolWavelengths());
  const Layer& outer = *system->Layers()->front();
  const Layer& inner = *system->Layers()->back();

  double weights = 0, outerAbsorbed = 0, innerAbsorbed = 0;
  for (int k = 1; k <= calcContext.NumSolWavelengths(); ++k) {
    LayerValues p1, p2;
    outer.GetSolSpectral(1, k, p1);
    inner.GetSolSpectral(1, k, p2);
    const double a1 = 1 - p1.tOutdoor - p1.rOutdoor, a1Back = 1 - p1.tIndoor - p1.rIndoor;
    const double a2 = 1 - p2.tOutdoor - p2.rOutdoor;
    const double cavity = 1 - p1.rIndoor * p2.rOutdoor;
    const double w = calcContext.SolWeight(k);
    weights += w;
    outerAbsorbed += w * (a1 + a1Back * p1.tOutdoor * p2.rOutdoor / cavity);
    innerAbsorbed += w * a2 * p1.tOutdoor / cavity;
  }
  EXPECT_NEAR(weights, 1.0, 1e-9);
  const AbsMatrix& absorption = system->Absorption();
  EXPECT_NEAR(absorption.GetAbsLayer(1, 1), outerAbsorbed, 1e-5);
  EXPECT_NEAR(absorption.GetAbsLayer(1, 3), innerAbsorbed, 1e-5);
  EXPECT_DOUBLE_EQ(absorption.GetAbsLayer(1, 2), 0.0);  // the gap absorbs nothing
  EXPECT_NEAR(optics.GetRoutSol(1) + optics.GetToutSol(1) + absorption.GetAbsLayer(1, 1) + absorption.GetAbsLayer(1, 3),
              1.0, 1e-5);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
}

// A pane whose spectral rows stop at 780 nm: the stack's solar values come from the part of the band
// they cover, and the call says so once, naming the pane, its layer and the share of the band's weight
// covered (EN 410's air mass 2, the tests' settings: 780 nm and below weigh 0.6494).
TEST_F(TransparentSystem, APaneWhoseRowsCoverPartOfABandIsNamedOnce) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "cut 3-16-4", 1, {{'P', 3}, {'G', 2, 16}, {'P', 1}}) +
                        "DELETE FROM Pane_spectral_data WHERE PaneID = 3 AND wavelength > 780;\n",
                    true);
  ASSERT_TRUE(db.System(1)->CalcAll(0, 1));
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{"Transparent System cut 3-16-4: pane 3 (Generic Clear Glass 3 mm) in layer 1: the "
                                     "solar values are computed from the 64.9 % of the band's weight that its spectral "
                                     "rows cover"});
}

TEST_F(TransparentSystem, GeneralBranchSinglePaneInTheDark) {
  UseSettings(false);
  SystemDatabase db(SystemSql(1, "single", 10, {{'P', 1}}, ", g_value", ", 0.5"));
  db.System(1)->CalcAll(0, 0);
  EXPECT_NEAR(db.Column(1, "u_value"), 5.873, 0.005);
  // No irradiance: the g-value is not computed and keeps what the row held, after one message.
  EXPECT_DOUBLE_EQ(db.Column(1, "g_value"), 0.5);
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{
                "Transparent System single: the environment has no solar radiation, the g-value is not computed"});
}

TEST_F(TransparentSystem, GeneralBranchGValueIsTransmittanceAndTheIndoorShareOfTheAbsorbedHeat) {
  UseSettings(false);
  SystemDatabase db(SystemSql(1, "single", 11, {{'P', 1}}));
  Transparent_system* system = db.System(1);
  system->CalcAll(0, 0);
  const double g = db.Column(1, "g_value");
  const double absorbed = system->Absorption().GetAbsLayer(1, 1);
  EXPECT_NEAR(absorbed, 1 - 0.830 - 0.075, 1e-6);
  // A thin pane between h_o and h_i passes the share h_i / (h_i + h_o) of what it absorbs to the room.
  EXPECT_GT(g, 0.830);
  EXPECT_LT(g, 0.830 + absorbed * 0.5);
  EXPECT_NEAR(ReleasedSolarHeat(system->ThermalResults()), absorbed, 2e-3);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
}

// A heat balance that does not converge within its iteration limit shows one error and stores nothing
// of the thermal results: U, its parts, f and g keep what the row held; the optics are still stored.
TEST_F(TransparentSystem, AnIterationErrorLeavesTheThermalColumnsAsStored) {
  struct Case {
    const char* name;
    bool onlyCen;
    int environment;
    std::vector<LayerRow> layers;
  };
  const Case cases[] = {
      {"CEN double glazing", true, 1, {{'P', 1}, {'G', 2, 16}, {'P', 1}}},
      {"general, sun", false, 11, {{'P', 1}}},
      {"general, sun, double glazing", false, 11, {{'P', 1}, {'G', 1, 16}, {'P', 1}}},
  };
  const char* thermal[] = {"u_value", "g_value", "g_value_conv", "g_value_ir", "g_value_vent", "f_value"};
  const double stored[] = {3.25, 0.5, 0.125, 0.0625, 0.03125, 0.75};
  for (const Case& c : cases) {
    for (const int angular : {0, 1}) {
      UseSettings(c.onlyCen);
      boxes_->Clear();
      SystemDatabase db(SystemSql(1, c.name, c.environment, c.layers,
                                  ", u_value, g_value, g_value_conv, g_value_ir, g_value_vent, f_value",
                                  ", 3.25, 0.5, 0.125, 0.0625, 0.03125, 0.75"));
      Transparent_system* system = db.System(1);
      // One iteration never meets the tolerance: the first change is the whole indoor flow.
      system->SetIterationLimit(1);
      system->CalcAll(angular, 0);
      const std::string label = std::string(c.name) + " angular " + std::to_string(angular);
      ASSERT_EQ(boxes_->Boxes().size(), 1u) << label;
      EXPECT_EQ(boxes_->Boxes()[0].text,
                "Iteration error ! Please increase thickness or decrease conductance  of highly conductant element "
                "(e.g. shading component)")
          << label;
      EXPECT_EQ(boxes_->Boxes()[0].caption, "QOR error message") << label;
      for (std::size_t i = 0; i < std::size(thermal); ++i)
        EXPECT_DOUBLE_EQ(db.Column(1, thermal[i]), stored[i]) << label << " " << thermal[i];
      EXPECT_NEAR(db.Column(1, "transmission_solar"), system->Optics().GetToutSol(1), 1e-6) << label;
      EXPECT_GT(db.Column(1, "transmission_solar"), 0.5) << label;
    }
  }
  // With the full limit the same kind of stack converges and U is computed.
  UseSettings(false);
  boxes_->Clear();
  SystemDatabase db(SystemSql(1, "converges", 10, {{'P', 1}}, ", u_value", ", 3.25"));
  db.System(1)->CalcAll(0, 0);
  EXPECT_NEAR(db.Column(1, "u_value"), 5.873, 0.005);
}

TEST_F(TransparentSystem, AMissingEnvironmentIsRefusedUnlessOnlyCenMethodsApply) {
  const std::string rows = SystemSql(1, "no environment", 99, {{'P', 1}}, ", u_value", ", 9.5");
  {
    UseSettings(false);
    SystemDatabase db(rows);
    db.System(1)->CalcAll(0, 0);
    EXPECT_DOUBLE_EQ(db.Column(1, "u_value"), 9.5);
    EXPECT_EQ(Texts(boxes_->Boxes()),
              std::vector<std::string>{"Transparent System no environment: no environment with Environment_id 99 !"});
  }
  boxes_->Clear();
  {
    UseSettings(true);
    SystemDatabase db(rows);
    db.System(1)->CalcAll(0, 0);
    EXPECT_NEAR(db.Column(1, "u_value"), 5.798, 0.005);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  }
}

TEST_F(TransparentSystem, ChecksRefuseAnInvalidStackOnceAndLeaveTheRowAsItWas) {
  struct Case {
    const char* name;
    bool onlyCen;
    std::vector<LayerRow> layers;
    std::string text;
  };
  const Case cases[] = {
      {"empty", false, {}, "No Layers in Transparent System !"},
      {"gap alone", false, {{'G', 1, 16}}, "First layer of Transparent System is a Gap !"},
      {"ends in a gap", false, {{'P', 1}, {'G', 1, 16}, {'P', 1}, {'G', 1, 16}},
       "Last layer of Transparent System is a Gap !"},
      {"pane pane", false, {{'P', 1}, {'P', 1}}, "Neighbouring Pane layers or Gap layers ! Not Allowed (Yet) !"},
      {"thin pane", true, {{'P', 6}}, "Thickness Pane too small !"},
      {"IR transmissive", true, {{'P', 5}}, "IR transmissive Pane is not allowed in CEN setting (on top)"},
      {"IR transmissive, general", false, {{'P', 5}}, ""},
      {"no conduction", false, {{'P', 1}, {'G', 1, 16}, {'P', 7}},
       "Layer 3 of Transparent System: Conduction of pane is too small"},
      {"narrow gap", false, {{'P', 1}, {'G', 1, 0}, {'P', 1}}, "Width Gap too small !"},
      {"missing gas", false, {{'P', 1}, {'G', 99, 16}, {'P', 1}},
       "Layer 2 of Transparent System: gas mix 99 not found !"},
  };
  for (const Case& c : cases) {
    UseSettings(c.onlyCen);
    boxes_->Clear();
    SystemDatabase db(SystemSql(1, c.name, 1, c.layers, ", u_value", ", 7.25"));
    Transparent_system* system = db.System(1);
    ASSERT_NE(system, nullptr) << c.name;
    EXPECT_EQ(system->CheckLayers(), c.text.empty() ? 0 : 1) << c.name;
    if (c.text.empty()) continue;
    ASSERT_EQ(boxes_->Boxes().size(), 1u) << c.name;
    EXPECT_EQ(boxes_->Boxes()[0].text, c.text) << c.name;
    EXPECT_EQ(boxes_->Boxes()[0].caption, "QOR error message");
    boxes_->Clear();
    system->CalcAll(1, 1);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{c.text}) << c.name;
    EXPECT_DOUBLE_EQ(db.Column(1, "u_value"), 7.25) << c.name;
  }
}

TEST_F(TransparentSystem, ANonFiniteResultNeverReachesTheDatabase) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "single", 1, {{'P', 1}}, ", u_value, f_value", ", 4.5, 0.25"));
  Transparent_system* system = db.System(1);
  system->CalcAll(0, 0);
  boxes_->Clear();
  system->results.u_value = std::nan("");
  system->results.f_value = INFINITY;
  system->Returnn();
  EXPECT_DOUBLE_EQ(db.Column(1, "u_value"), 4.5);
  EXPECT_DOUBLE_EQ(db.Column(1, "f_value"), 0.25);
  EXPECT_NEAR(db.Column(1, "transmission_solar"), 0.830, 1e-6);  // the finite results are stored
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{
                "Transparent System single: the U-value is not a finite number and was not stored"});
  // Nor through a direct write-back.
  boxes_->Clear();
  system->results.Ra = std::nan("");
  EXPECT_EQ(system->Update(), 0);
  EXPECT_EQ(boxes_->Boxes().size(), 1u);
}

// Two panes that reflect all the sun on every face close a cavity whose irradiance is undetermined: the
// solve is singular. The calculation ends with one message of its own beside the matrix library's box,
// and the row and the results in memory stay as they were read.
TEST_F(TransparentSystem, AStackThatCannotBeSolvedLeavesItsRowAsStored) {
  UseSettings(false);
  const std::string mirror = R"(
INSERT INTO Pane (PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,
    transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane, with_and_without_film,
    use_estimation, Ra, info, coatingcode) VALUES
  (8, 'Solar mirror', 4.0, 1.0, 0.837, 0.837, 0, 0, -1, 0, 0, 0, 90, '', '');
INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, reflection_solar_indoor,
    transmission_solar_outdoor, transmission_solar_indoor, reflection_visual_outdoor, reflection_visual_indoor,
    transmission_visual_outdoor, transmission_visual_indoor, reflection_UV_outdoor, reflection_UV_indoor,
    transmission_UV_outdoor, transmission_UV_indoor) VALUES
  (8, 0, 1, 1, 0, 0, 0.08, 0.08, 0.9, 0.9, 0.07, 0.07, 0.6, 0.6);
)";
  const std::string columns = ", u_value, g_value, g_value_conv, g_value_vent, g_value_ir, f_value, "
                              "transmission_solar, transmission_visual, transmission_uv, Ra";
  const std::string stored = ", 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 0.0625, 0.1875, 0.3125";
  SystemDatabase db(mirror + SystemSql(1, "mirrors", 11, {{'P', 8}, {'G', 1, 16}, {'P', 8}}, columns, stored));
  Transparent_system* system = db.System(1);
  ASSERT_NE(system, nullptr);
  ResetMatrixMessages();
  EXPECT_FALSE(system->CalcAll(1, 1));
  EXPECT_EQ(Texts(boxes_->Boxes()),
            (std::vector<std::string>{"\nSingular matrix",
                                      "Transparent System mirrors: the radiation between the layers is singular in "
                                      "the solar band, the system is not computed"}));
  const double expected[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 0.0625, 0.1875, 0.3125};
  int i = 0;
  for (const char* column : {"u_value", "g_value", "g_value_conv", "g_value_vent", "g_value_ir", "f_value",
                             "transmission_solar", "transmission_visual", "transmission_uv", "Ra"}) {
    EXPECT_DOUBLE_EQ(db.Column(1, column), expected[i]) << column;
    EXPECT_EQ(system->results.*kResultColumns[i], expected[i]) << column;
    ++i;
  }
}

// The results of one calculation that belong together are stored whole or not at all: a sun the
// single-precision network cannot hold leaves g and all its parts as stored beside the new U-value
// and f; such a convection coefficient leaves both groups as stored. The message names what was not
// computed, and the transmittances are stored.
TEST_F(TransparentSystem, TheUAndGGroupsAreStoredWholeOrNotAtAll) {
  UseSettings(false);
  const std::string environments = R"(
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor,
    convection_indoor) VALUES (12, 'Sun 1e300', 0, 0, 20, 20, 1e300, 20, 3.6),
  (13, 'Convection 1e300', 32, 32, 24, 24, 500, 1e300, 2.5);
)";
  const std::string columns = ", u_value, g_value, g_value_conv, g_value_vent, g_value_ir, f_value";
  const std::string stored = ", 4.5, 0.5, 0.125, 0.0625, 0.25, 0.75";
  SystemDatabase db(environments + SystemSql(1, "sun 1e300", 12, {{'P', 1}}, columns, stored) +
                    SystemSql(2, "convection 1e300", 13, {{'P', 1}}, columns, stored));
  const std::vector<const char*> uGroup{"u_value", "f_value"};
  const std::vector<const char*> gGroup{"g_value", "g_value_conv", "g_value_vent", "g_value_ir"};
  const std::map<std::string, double> storedValues{{"u_value", 4.5},       {"g_value", 0.5},
                                                   {"g_value_conv", 0.125}, {"g_value_vent", 0.0625},
                                                   {"g_value_ir", 0.25},    {"f_value", 0.75}};
  struct Case {
    int id;
    bool uStored;
    std::string text;
  };
  const Case cases[] = {
      {1, true,
       "Transparent System sun 1e300: radiation_solar_direct 1e+300 of environment 12 (Sun 1e300) is beyond the "
       "range of the calculation, the g-value is not computed"},
      {2, false,
       "Transparent System convection 1e300: convection_outdoor 1e+300 of environment 13 (Convection 1e300) is "
       "beyond the range of the calculation, the U-value and the g-value are not computed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    boxes_->Clear();
    Transparent_system* system = db.System(c.id);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->CalcAll(0, 0));
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{c.text});
    for (const char* column : gGroup) EXPECT_DOUBLE_EQ(db.Column(c.id, column), storedValues.at(column)) << column;
    for (const char* column : uGroup) {
      if (c.uStored) {
        EXPECT_NE(db.Column(c.id, column), storedValues.at(column)) << column;
      } else {
        EXPECT_DOUBLE_EQ(db.Column(c.id, column), storedValues.at(column)) << column;
      }
    }
    EXPECT_NEAR(db.Column(c.id, "transmission_solar"), 0.830, 1e-6);
  }
  EXPECT_NEAR(db.Column(1, "u_value"), SolveSinglePane({0, 20, 20, 3.6, 0.837, 0.837, 0.004, 0}).indoorFlow / 20,
              0.005);
}

// A pane linked while the grid had 10 angles is prepared again when the grid has grown to 19 (as a
// shading layer makes it) before the stack reads its columns.
TEST_F(TransparentSystem, EveryElementIsSizedForTheGridOfTheCalculation) {
  UseSettings(true);
  SystemDatabase db(SystemSql(1, "measured", 1, {{'P', 4}, {'G', 1, 16}, {'P', 4}}));
  Transparent_system* system = db.System(1);
  ASSERT_NE(system, nullptr);
  calcContext.Build(2);
  system->CalcAll(1, 0);
  EXPECT_EQ(system->Optics().NumColumns(), 20);
  EXPECT_EQ(system->Absorption().NumAngles(), 20);
  // Without a shading the stack is the same from both sides in transmittance.
  for (int c = 1; c <= 20; ++c) EXPECT_FLOAT_EQ(system->Optics().GetToutSol(c), system->Optics().GetTinSol(c));
  const int at90 = calcContext.Find(90), atMinus90 = calcContext.Find(-90);
  EXPECT_FLOAT_EQ(system->Optics().GetRoutSol(at90), 1.0f);
  EXPECT_FLOAT_EQ(system->Optics().GetToutSol(atMinus90), 0.0f);
  EXPECT_FLOAT_EQ(system->Absorption().GetAbsLayer(at90, 1), 0.0f);
}

// A shading linked after a pane switches the grid to 19 angles; the pane is sized again, the stack is
// computed at every angle, and the optics with the scattered light still conserve energy.
TEST_F(TransparentSystem, AShadingBehindAPaneIsCalculatedOnTheFullGrid) {
  UseSettings(false);
  SystemDatabase db(SystemSql(1, "pane and blind", 11, {{'P', 1}, {'G', 1, 50}, {'S', 1}}));
  Transparent_system* system = db.System(1);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(calcContext.Count(), 19);
  system->CalcAll(0, 0);
  EXPECT_EQ(system->HasShading(), 1);
  EXPECT_EQ(system->Optics().NumColumns(), 20);
  const OpticalProperties& optics = system->Optics();
  const AbsMatrix& absorption = system->Absorption();
  const double absorbed = absorption.GetAbsLayer(1, 1) + absorption.GetAbsLayer(1, 3);
  EXPECT_NEAR(optics.GetRoutSol(1) + optics.GetToutSol(1) + absorbed, 1.0, 1e-4);
  EXPECT_LE(system->OpticsDiffuse().GetToutSol(1), optics.GetToutSol(1) + 1e-6);
  const double g = db.Column(1, "g_value");
  EXPECT_GT(g, optics.GetToutSol(1));
  EXPECT_LT(g, optics.GetToutSol(1) + absorbed);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});

  UseSettings(true);
  EXPECT_EQ(system->CheckLayers(), 1);
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{
                "In ONLY CEN setting (see top), Transparent Systems containing solar shadings can not be computed !"});
}

}  // namespace

}  // namespace qor::calc
